/*
 * Builds a card with a title, a plain text field on a rounded grey ground, a character counter,
 * and Cancelar and Guardar buttons. LimiteTexto ties the field to the counter at kLimite before
 * the stored comment is put in. Guardar closes the dialog through the navigator with the trimmed
 * text, or does nothing when that text is empty. The ground draws a brand-coloured ring while
 * focus is anywhere inside it.
 */
#include "widgets/dialogs/comentario_etapa_dialog.h"

#include "ui/botones/boton_primario.h"
#include "ui/campos/limite_texto.h"
#include "ui/formularios/formulario_kit.h"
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

// Sets one palette role on w and keeps its other roles.
void colorear(QWidget* w, QPalette::ColorRole rol, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(rol, c);
    w->setPalette(p);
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
        // The ring follows the application's focus widget, so it shows while the field or its
        // viewport holds focus.
        p.setPen(hasFocusDentro() ? QPen(kMarca, 1.5) : QPen(Qt::NoPen));
        p.setBrush(ui::tema::color(ui::tema::gris100));
        // The rectangle is inset by 1 pixel so the 1.5-pixel ring is not clipped at the widget's
        // edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }

private:
    bool hasFocusDentro() const
    {
        const QWidget* f = QApplication::focusWidget();
        return f && isAncestorOf(f);
    }
};

// Always the card (it is only opened as a dialog): 420 wide at most, a soft shadow close under it.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = 0;
    op.anchoTarjeta = ComentarioEtapaDialog::kAnchoTarjeta;
    op.margenAncho = 20;
    op.sombraDifuminado = 8;
    op.sombraBajada = 3;
    op.sombraAlfa = 40;
    return op;
}

} // namespace

ComentarioEtapaDialog::ComentarioEtapaDialog(std::optional<QString> comentarioActual, QWidget* parent)
    : ui::form::MarcoFormulario(opcionesMarco(), parent)
{
    setObjectName(QStringLiteral("dialogoComentario"));
    QVBoxLayout* raiz = this->raiz();

    auto* titulo = new QLabel(QStringLiteral("Añadir o editar comentario"), this);
    titulo->setFont(fuente(18, QFont::Bold));
    colorear(titulo, QPalette::WindowText, ui::tema::color(ui::tema::gris900));
    raiz->addWidget(titulo);
    raiz->addSpacing(16);

    auto* fondo = new FondoCampo(this);
    // The ground has a fixed height of 140 pixels; a longer comment scrolls inside the field.
    fondo->setFixedHeight(140);
    auto* lf = new QVBoxLayout(fondo);
    lf->setContentsMargins(12, 10, 12, 10);
    campo_ = new QPlainTextEdit(fondo);
    campo_->setObjectName(QStringLiteral("campoComentario"));
    campo_->setAccessibleName(QStringLiteral("Escribe tu comentario..."));
    campo_->setPlaceholderText(QStringLiteral("Escribe tu comentario..."));
    campo_->setFrameShape(QFrame::NoFrame);
    campo_->setFont(fuente(14));
    // Tab moves focus to the buttons instead of typing a tab into the comment.
    campo_->setTabChangesFocus(true);
    campo_->viewport()->setAutoFillBackground(false);
    campo_->setAutoFillBackground(false);
    {
        QPalette p = campo_->palette();
        // A transparent base, with autofill off on both the field and its viewport, lets the
        // ground's grey and ring show through.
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
    auto* cancelar = ui::form::botonCancelar(this, QStringLiteral("cancelarComentario"));
    auto* guardar = new ui::BotonPrimario(QStringLiteral("Guardar"), this);
    guardar->setObjectName(QStringLiteral("guardarComentario"));
    guardar->setFixedHeight(44);
    botones->addWidget(cancelar);
    botones->addWidget(guardar);
    raiz->addLayout(botones);

    connect(guardar, &QAbstractButton::clicked, this, [this] { _guardar(); });
    // The ground is repainted as the cursor moves, so its focus ring is redrawn while the field is
    // used.
    connect(campo_, &QPlainTextEdit::cursorPositionChanged, fondo, qOverload<>(&QWidget::update));

    // This is set up before setPlainText, so the stored text passes through the limit and the
    // counter starts from it.
    new ui::LimiteTexto(campo_, contador_, kLimite);
    // A stored comment longer than the limit is shown cut to it, like any other input.
    campo_->setPlainText(comentarioActual.value_or(QString()));
    // The cursor starts at the end, so typing continues the existing comment.
    campo_->moveCursor(QTextCursor::End);
    // Focus given to the dialog goes straight to the field.
    setFocusProxy(campo_);
}

void ComentarioEtapaDialog::_guardar()
{
    // "  listo \n" is saved as "listo". Text of only spaces saves nothing and leaves the dialog
    // open.
    const QString texto = campo_->toPlainText().trimmed();
    if (texto.isEmpty())
        return;
    ui::Navigator::pop(this, QVariant(texto));
}
