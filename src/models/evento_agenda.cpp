/*
 * Turns an agenda event kind into text; a value outside the three kinds falls through to the
 * proceso text.
 */
#include "models/evento_agenda.h"

QString aTexto(EventType tipo)
{
    switch (tipo) {
    case EventType::entrega: return QStringLiteral("EventType.entrega");
    case EventType::inicio: return QStringLiteral("EventType.inicio");
    case EventType::proceso: return QStringLiteral("EventType.proceso");
    }
    return QStringLiteral("EventType.proceso");
}
