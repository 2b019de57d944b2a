#include "widgets/dialogs/comentario_etapa_dialog.h"

#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/limite_texto.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/colores.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QColor kMarca = ui::tema::color(ui::tema::marca);

using ui::tema::fuente;

void colorear(QWidget* w, QPalette::ColorRole rol, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(rol, c);
    w->setPalette(p);
}

// "Cancelar": the kit's text button as a flat grey text, 44 high, corners of 10.
ui::kit::Boton* botonCancelar(QWidget* parent)
{
    auto a = ui::kit::Boton::aspecto(ui::kit::Boton::Tipo::Texto, ui::kit::grisMedio(), 14, 44);
    a.margen = 36;
    a.radio = a.radioPulsado = 10;
    a.fondoEncima = QColor(0, 0, 0, 10);
    a.fondoPulsado = QColor(0, 0, 0, 20);
    a.tintaInactiva = a.tinta;
    return new ui::kit::Boton(QStringLiteral("Cancelar"), QString(), a, parent);
}

// The comment field on its light-grey ground, corners of radius 12.
class FondoCampo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(hasFocusDentro() ? QPen(kMarca, 1.5) : QPen(Qt::NoPen));
        p.setBrush(ui::tema::color(ui::tema::gris100));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }

private:
    bool hasFocusDentro() const
    {
        const QWidget* f = QApplication::focusWidget();
        return f && isAncestorOf(f);
    }
};

} // namespace

ComentarioEtapaDialog::ComentarioEtapaDialog(std::optional<QString> comentarioActual, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dialogoComentario"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* raiz = new QVBoxLayout(this);
    // Room for the soft shadow around the card.
    raiz->setContentsMargins(30, 28, 30, 32);
    raiz->setSpacing(0);

    auto* titulo = new QLabel(QStringLiteral("Añadir o editar comentario"), this);
    titulo->setFont(fuente(18, QFont::Bold));
    colorear(titulo, QPalette::WindowText, ui::tema::color(ui::tema::gris900));
    raiz->addWidget(titulo);
    raiz->addSpacing(16);

    auto* fondo = new FondoCampo(this);
    fondo->setFixedHeight(140);
    auto* lf = new QVBoxLayout(fondo);
    lf->setContentsMargins(12, 10, 12, 10);
    campo_ = new QPlainTextEdit(fondo);
    campo_->setObjectName(QStringLiteral("campoComentario"));
    campo_->setAccessibleName(QStringLiteral("Escribe tu comentario..."));
    campo_->setPlaceholderText(QStringLiteral("Escribe tu comentario..."));
    campo_->setFrameShape(QFrame::NoFrame);
    campo_->setFont(fuente(14));
    campo_->setTabChangesFocus(true);
    campo_->viewport()->setAutoFillBackground(false);
    campo_->setAutoFillBackground(false);
    {
        QPalette p = campo_->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, ui::tema::color(ui::tema::gris900));
        p.setColor(QPalette::PlaceholderText, ui::tema::color(ui::tema::gris500));
        campo_->setPalette(p);
    }
    lf->addWidget(campo_);
    raiz->addWidget(fondo);
    raiz->addSpacing(6);

    contador_ = new QLabel(this);
    contador_->setObjectName(QStringLiteral("contadorComentario"));
    contador_->setFont(fuente(12));
    contador_->setAlignment(Qt::AlignRight);
    raiz->addWidget(contador_);
    raiz->addSpacing(18);

    auto* botones = new QHBoxLayout();
    botones->setSpacing(8);
    botones->addStretch();
    auto* cancelar = botonCancelar(this);
    cancelar->setObjectName(QStringLiteral("cancelarComentario"));
    auto* guardar = new ui::BotonPrimario(QStringLiteral("Guardar"), this);
    guardar->setObjectName(QStringLiteral("guardarComentario"));
    guardar->setFixedHeight(44);
    botones->addWidget(cancelar);
    botones->addWidget(guardar);
    raiz->addLayout(botones);

    connect(cancelar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    connect(guardar, &QAbstractButton::clicked, this, [this] { _guardar(); });
    connect(campo_, &QPlainTextEdit::cursorPositionChanged, fondo, qOverload<>(&QWidget::update));

    new ui::LimiteTexto(campo_, contador_, kLimite);
    // A stored comment longer than the limit is shown cut to it, like any other input.
    campo_->setPlainText(comentarioActual.value_or(QString()));
    campo_->moveCursor(QTextCursor::End);
    setFocusProxy(campo_);
}

QSize ComentarioEtapaDialog::sizeHint() const
{
    // A 420-wide card plus the shadow margins.
    return {420 + 20, QWidget::sizeHint().height()};
}

void ComentarioEtapaDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(10, 8, -10, -12);
    for (int i = 1; i <= 8; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), 16 + i, 16 + i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 16, 16);
}

void ComentarioEtapaDialog::_guardar()
{
    const QString texto = campo_->toPlainText().trimmed();
    if (texto.isEmpty())
        return;
    ui::Navigator::pop(this, QVariant(texto));
}
