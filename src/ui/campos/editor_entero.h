#pragma once
// Whole numbers as typed in a quantity field: ASCII digits with an optional sign, blanks around
// allowed, within the signed 64-bit range. Anything else is no number.
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace ui {

std::optional<qint64> leerEntero(QStringView texto);
// The value that subtotals and totals add: the number, or 0 when the text is none.
inline qint64 valorEntero(QStringView texto) { return leerEntero(texto).value_or(0); }

// A sum of 64-bit numbers that cannot wrap around: it is kept wider and held at the 64-bit
// bounds only when read, so the result does not depend on the order of the terms.
class SumaEntera {
public:
    void sumar(qint64 v) { suma_ += v; }
    void restar(qint64 v) { suma_ -= v; }
    qint64 valor() const;

private:
    __extension__ using Ancho = __int128;
    Ancho suma_ = 0;
};

} // namespace ui
