#include "widgets/sheets/tareas_side_sheet.h"

#include "ui/editor_estilo.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace ui::estilo;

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
    auto* cerrar = new BotonIcono(QStringLiteral("close"), 22, grisOscuro(), QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    auto* regla = new QWidget(this);
    regla->setFixedHeight(1);
    regla->setAutoFillBackground(true);
    QPalette pal = regla->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(0xFFEEEEEE));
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
