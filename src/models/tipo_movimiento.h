#pragma once
// The movement vocabulary shared by the movement screens: the kind a history is opened with,
// the back end's letter code ("ing_sal") and the movement states.
#include <QString>

namespace TipoMovimiento {

inline const QString interno = QStringLiteral("INTERNO");
inline const QString externo = QStringLiteral("EXTERNO");

inline const QString estadoActivo = QStringLiteral("AC");
inline const QString estadoAnulado = QStringLiteral("DE");

// True when a history opened with this kind lists a movement with this letter. "I", "S", "P",
// "M" and "E" are internal, "X" and "R" external; a history of any other kind lists everything.
bool muestraLetra(const QString& tipo, const QString& ingSal);

// Only an active movement of an open production order ("Vigente") can be annulled.
bool puedeAnularse(const QString& estadoMovimiento, const QString& estadoProduccion);

} // namespace TipoMovimiento
