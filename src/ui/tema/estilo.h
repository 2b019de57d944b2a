#pragma once
// The application's style: Fusion with the few things the toolkit draws itself (thin round scroll
// bars, frameless edits without a fill, flat tool tips, "•" for hidden passwords). It replaces an
// application-wide style sheet, which gave every widget a style state of its own.
#include <QProxyStyle>

namespace ui::tema {

class Estilo : public QProxyStyle {
    Q_OBJECT
public:
    Estilo();
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcion = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* opcion = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* retorno = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* opcion, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* opcion, QPainter* p,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* p,
                       const QWidget* widget = nullptr) const override;
};

// The one instance, owned by the application; widgets that must look right without the theme
// applied (a password field in a test) set it on themselves.
Estilo* estilo();

} // namespace ui::tema
