#include "ui/campos/limite_texto.h"

#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ui {

LimiteTexto::LimiteTexto(QPlainTextEdit* campo, QLabel* contador, int limite)
    : QObject(campo), campo_(campo), contador_(contador), limite_(limite)
{
    connect(campo_, &QPlainTextEdit::textChanged, this, &LimiteTexto::alCambiar);
    alCambiar();
}

void LimiteTexto::alCambiar()
{
    const QString texto = campo_->toPlainText();
    if (texto.size() > limite_) {
        // Refuse what goes past the limit: drop the characters just typed or pasted before the
        // cursor, keeping the rest.
        const qsizetype exceso = texto.size() - limite_;
        QTextCursor c = campo_->textCursor();
        const int fin = c.position();
        const int inicio = static_cast<int>(qMax<qsizetype>(0, fin - exceso));
        c.setPosition(inicio);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (campo_->toPlainText().size() > limite_) {
            // The cursor was not after the new text (a programmatic fill): cut the tail.
            QTextCursor t(campo_->document());
            t.setPosition(limite_);
            t.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            t.removeSelectedText();
        }
        return; // the removal runs this again
    }
    if (!contador_)
        return;
    contador_->setText(QString::number(texto.size()) + QStringLiteral("/") + QString::number(limite_));
    colorear(contador_, texto.size() >= limite_ ? tema::color(tema::rojoTexto) : tema::color(tema::gris400));
}

} // namespace ui
