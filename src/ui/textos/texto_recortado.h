#pragma once
// Texts and labels of the kit: the label factory and the font under the kit's names, and a
// painted text that keeps to a number of lines.
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/parrafo.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace ui::kit {

// The kit's font and label factory live in the theme and in ui/textos/etiquetas.h.
using ui::colorear;
using ui::etiqueta;
using ui::tema::fuente;

// A label that keeps to a number of lines and ends the last one with an ellipsis, laid out by Qt's
// text layout for its width.
class TextoRecortado : public QWidget {
    Q_OBJECT
public:
    TextoRecortado(const QString& texto, int lineas, QWidget* parent = nullptr);
    QString texto() const { return texto_; }
    void setTexto(const QString& t);
    void setColor(const QColor& c);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return lineas_ > 1; }
    int heightForWidth(int ancho) const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    // The text laid out for a width, kept for the last width asked.
    const ui::Parrafo& parrafo(int ancho) const;
    QString texto_;
    int lineas_;
    QColor color_;
    mutable std::optional<ui::Parrafo> parrafo_;
};

// A painted text's new text: its accessible name follows, and its size and look are redone.
void cambiarTexto(QWidget* w, QString& actual, const QString& nuevo);

} // namespace ui::kit
