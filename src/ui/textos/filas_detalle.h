#pragma once
// The pieces every maintenance detail is built of (client, seamstress, user, garment model): the
// head, the caption-and-value rows, the document badge, the registration footer and the layout
// that keeps the footer in view.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace ui::detalle {

// The footer's pair: a small grey caption over the value in bold brand colour.
QWidget* _buildMeta(const QString& caption, const QString& valor);
// A grey icon beside a small caption over the value (selectable); objectName "filaDato".
QWidget* _buildDataRow(const QString& icono, const QString& caption, const QString& valor);
// A small light box with a grey border: an icon and a selectable text ("textoBadge").
QWidget* _buildDocumentBadge(const QString& icono, const QString& texto);
// The two footer pairs side by side under a thin rule.
QWidget* _buildFooter(const QString& registradoPor, const QString& fechaRegistro);
// The head of a detail: the small grey caption and the large bold title (selectable).
void cabecera(QVBoxLayout* l, const QString& caption, const QString& titulo);
// The head, then the record's badge and a soft rule under it (client, seamstress, garment model).
void cabeceraConInsignia(QVBoxLayout* l, const QString& caption, const QString& titulo, const QString& icono,
                         const QString& insignia);
// A caption-and-value row, or nothing (no gap either) when the value is empty or "No registrado".
void filaSiRegistrado(QVBoxLayout* l, const QString& icono, const QString& caption, const QString& valor);
// Lays a detail out: the content in a scrolling area, the footer under it (always in view),
// then a blank strip of `franja`.
void montar(QWidget* vista, QWidget* contenido, QWidget* pie, int franja = 0);
// A value label that can be selected and copied.
QLabel* valorSeleccionable(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color);
// The content column of a detail (margins and spacing of every detail).
QVBoxLayout* columna(QWidget* contenido);

} // namespace ui::detalle
