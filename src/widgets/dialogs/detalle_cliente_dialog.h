#pragma once
// The detail of one client, embedded by the clients screen's pane and its narrow sheet: the name,
// the document badge, the contact rows that hold a value and the registration footer. The
// static builders are the pieces every maintenance detail shares (the seamstress, user and
// garment model details use them too).
#include "models/cliente_detalle_model.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

class DetalleClienteDialog : public QWidget {
    Q_OBJECT
public:
    explicit DetalleClienteDialog(ClienteDetalle detalle, QWidget* parent = nullptr);

    const ClienteDetalle& detalle() const { return detalle_; }

    // The footer's pair: a small grey caption over the value in bold brand colour.
    static QWidget* _buildMeta(const QString& caption, const QString& valor);
    // A grey icon beside a small caption over the value (selectable); objectName "filaDato".
    static QWidget* _buildDataRow(const QString& icono, const QString& caption, const QString& valor);
    // A small light box with a grey border: an icon and a selectable text ("textoBadge").
    static QWidget* _buildDocumentBadge(const QString& icono, const QString& texto);
    // The two footer pairs side by side under a thin rule.
    static QWidget* _buildFooter(const QString& registradoPor, const QString& fechaRegistro);
    // The head of a detail: the small grey caption and the large bold title (selectable).
    static void cabecera(QVBoxLayout* l, const QString& caption, const QString& titulo);
    // Lays a detail out: the content in a scrolling area, the footer under it (always in view),
    // then a blank strip of `franja`.
    static void montar(QWidget* vista, QWidget* contenido, QWidget* pie, int franja = 0);
    // A value label that can be selected and copied.
    static QLabel* valorSeleccionable(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color);
    // The content column of a detail (margins and spacing of every detail).
    static QVBoxLayout* columna(QWidget* contenido);

private:
    ClienteDetalle detalle_;
};
