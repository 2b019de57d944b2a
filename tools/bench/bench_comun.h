#pragma once
// What the benchmarks share: a loopback back end that notes when a reply went out, the window
// with its navigator, timing and the heap in use.
#include "fake_backend.h"

#include "services/api_config_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <malloc.h>

namespace bench {

class Servidor : public FakeBackend {
public:
    QElapsedTimer* reloj = nullptr;
    qint64 enviado = -1;
    // When set, only replies to paths that end so are noted.
    QString soloRuta;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const bool r = FakeBackend::handleRequest(request, socket);
        if (reloj && (soloRuta.isEmpty() || request.url().path().endsWith(soloRuta)))
            enviado = reloj->nsecsElapsed();
        return r;
    }
};

// A 1280 x 800 window with its navigator over the server, shown.
inline ui::Navigator* montar(Servidor& servidor, QWidget& ventana)
{
    ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
    ventana.resize(1280, 800);
    auto* v = new QVBoxLayout(&ventana);
    v->setContentsMargins(0, 0, 0, 0);
    auto* nav = new ui::Navigator;
    v->addWidget(nav);
    ui::Navigator::setRaiz(nav);
    ventana.show();
    return nav;
}

inline void desmontar(QWidget& ventana)
{
    ui::Navigator::setRaiz(nullptr);
    for (auto* t : ui::ToastOverlay::de(&ventana)->toasts())
        t->deleteLater();
}

inline double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

template <typename F> double mejorDe(int veces, F&& f)
{
    qint64 mejor = std::numeric_limits<qint64>::max();
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        mejor = std::min(mejor, t.nsecsElapsed());
    }
    return ms(mejor);
}

inline double heapMb()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The agenda's report list and the notes sheet (bench_agenda.cpp).
void medirAgenda();

} // namespace bench
