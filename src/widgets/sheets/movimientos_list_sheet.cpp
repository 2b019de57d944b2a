#include "widgets/sheets/movimientos_list_sheet.h"

#include "ui/kit.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace ui::kit;

QString MovimientosListSheet::tituloPara(const QString& tipo)
{
    if (tipo == QLatin1String("INTERNO"))
        return QStringLiteral("Movimientos Internos");
    if (tipo == QLatin1String("EXTERNO"))
        return QStringLiteral("Movimientos Externos");
    return QStringLiteral("Historial");
}

MovimientosListSheet::MovimientosListSheet(QString produccionId, QString estadoProduccion, bool isMobile, QString tipo,
                                           QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), estadoProduccion_(std::move(estadoProduccion)),
      isMobile_(isMobile), tipo_(std::move(tipo))
{
    setObjectName(QStringLiteral("movimientosListSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(24, 20, 16, 24);
    auto* cabecera = new QHBoxLayout();
    auto* titulo = new QLabel(tituloPara(tipo_), this);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    titulo->setFont(fuente(20, QFont::Bold));
    cabecera->addWidget(titulo, 1);
    auto* cerrar = new BotonGlifo(QStringLiteral("close"), 22, gris(), QStringLiteral("Cerrar"), this);
    cerrar->setCapa(BotonGlifo::Capa::Propia);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    raiz->addStretch();
    setMinimumHeight(isMobile_ ? 320 : 560);
}

void MovimientosListSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isMobile_) {
        // Top corners rounded, the bottom ones hidden below the window edge.
        pintarCaja(p, QRectF(rect()).adjusted(0, 0, 0, 20), 16, Qt::white, Qt::transparent, 0);
    } else {
        pintarCaja(p, rect(), 16, Qt::white, Qt::transparent, 0);
    }
}
