#include "widgets/sheets/tareas_side_sheet.h"

#include "ui/kit.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace ui::kit;

TareasSideSheet::TareasSideSheet(QString produccionId, bool soloLectura, QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), soloLectura_(soloLectura)
{
    setObjectName(QStringLiteral("tareasSideSheet"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* cabecera = new QHBoxLayout();
    cabecera->setContentsMargins(20, 16, 12, 16);
    auto* titulo = new QLabel(QStringLiteral("Notas y tareas"), this);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    titulo->setFont(fuente(18, QFont::Bold));
    cabecera->addWidget(titulo, 1);
    auto* cerrar = new BotonGlifo(QStringLiteral("close"), 22, grisMedio(), QStringLiteral("Cerrar"), this);
    cerrar->setCapa(BotonGlifo::Capa::Propia);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    auto* regla = new QWidget(this);
    regla->setFixedHeight(1);
    regla->setAutoFillBackground(true);
    QPalette pal = regla->palette();
    pal.setColor(QPalette::Window, ui::tema::color(ui::tema::gris200));
    regla->setPalette(pal);
    raiz->addWidget(regla);
    raiz->addStretch();
}

QSize TareasSideSheet::sizeHint() const
{
    // 420 wide from a 600-wide window; below that, as wide as the place allows.
    const int ancho = ui::anchoVentana(this);
    return {ancho >= 600 || ancho <= 0 ? 420 : ancho, 480};
}

void TareasSideSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
