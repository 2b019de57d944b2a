#pragma once
// The primary button: the kit's filled button in the forms' look (brand fill, white 15-px text,
// 48 high, corners of 12). While cargando it shows a white spinner in place of its text, is
// disabled and takes no clicks; afterwards it is as enabled as it was before, and holds the focus
// again if it had it (disabling hands the focus on to the next control).
//   auto* b = new ui::BotonPrimario(QStringLiteral("Guardar"), this);
//   connect(b, &QPushButton::clicked, this, [this] { _guardar(); });
//   b->setCargando(true);  ...  b->setCargando(false);
#include "ui/botones/boton.h"

#include <QPointer>

namespace ui {

class BotonPrimario : public kit::Boton {
    Q_OBJECT
public:
    explicit BotonPrimario(const QString& texto, QWidget* parent = nullptr);
    void setCargando(bool cargando);
    // Fill colour (the brand colour unless set).
    void setColorFondo(const QColor& color);
    // Corner radius (12 unless set).
    void setRadio(int radio);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool habilitadoAntes_ = true;
    bool teniaFoco_ = false;
    QPointer<QWidget> relevo_; // where the focus went when the button was disabled
};

} // namespace ui
