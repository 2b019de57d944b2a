#pragma once
// One-page PDF documents of an order, its documents and its movements.
#include "backend/estado.h"

#include <QByteArray>
#include <optional>

namespace backend::pdf {

enum class Documento { Pedido, Corte, Despacho };

// Each answers the PDF bytes, or nothing when no PDF can be drawn (no GUI application).
std::optional<QByteArray> reporteProduccion(const Taller& t, const Produccion& p);
std::optional<QByteArray> documento(const Taller& t, const Produccion& p, Documento d);
std::optional<QByteArray> movimiento(const Estado& e, const Taller& t, const Movimiento& m);

} // namespace backend::pdf
