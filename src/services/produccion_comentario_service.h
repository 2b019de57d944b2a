#pragma once
#include "services/accion_etapa.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// Stores the comment of one stage. A plain object that keeps the base address it was made with;
// no call ever throws.
class ProduccionComentarioService : public AccionEtapa {
public:
    using AccionEtapa::AccionEtapa;

    // A success only when the reply says "resultado" 1; status 200 or 201 accepted.
    QCoro::Task<servicios::Respuesta> registrarComentario(QString comentario, qint64 orden, QString produccionId);
};
