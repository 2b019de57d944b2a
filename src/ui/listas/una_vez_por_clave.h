#pragma once
// A row's call that runs once per key at a time (a task being completed from its circle): the key
// stays in `enCurso` while its call runs, and `mostrar` repaints the busy marks after each change.
#include "net/consola.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace ui {

// The call's answer; nullopt when the key's call was already running, when the owner went away
// meanwhile (nothing of it is touched then) or when the call threw (console: lineaError + error).
template <typename T>
QCoro::Task<std::optional<T>> unaVezPorClave(QObject* dueno, QSet<QString>& enCurso, QString clave,
                                             std::function<void()> mostrar, std::function<QCoro::Task<T>()> llamada,
                                             QString lineaError)
{
    QPointer<QObject> self(dueno);
    if (enCurso.contains(clave))
        co_return std::nullopt;
    try {
        enCurso.insert(clave);
        mostrar();
        auto t = llamada();
        T r = co_await std::move(t);
        if (!self)
            co_return std::nullopt;
        enCurso.remove(clave);
        mostrar();
        co_return r;
    } catch (const std::exception& e) {
        if (self) {
            enCurso.remove(clave);
            mostrar();
        }
        net::consola(lineaError + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

} // namespace ui
