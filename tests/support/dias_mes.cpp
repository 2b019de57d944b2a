#include "dias_mes.h"

#include "ui/listas/cuadricula_mes.h"
#include "ui/tema/tema.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QList>
#include <QSet>
#include <algorithm>

namespace {

// Whether w, or one of its parents below the area, was hidden on purpose (not merely not shown
// yet, as in a grid that is not on screen).
bool escondido(const QWidget* w, const QWidget* area)
{
    for (; w && w != area; w = w->parentWidget())
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    return false;
}

// The buttons of the month shown; the cells of a month paged away are hidden at once and
// deleted later.
QList<QAbstractButton*> diasMostrados(const QWidget* cuadricula)
{
    QList<QAbstractButton*> out;
    const QWidget* area = cuadricula ? cuadricula->findChild<QWidget*>(QStringLiteral("diasMes")) : nullptr;
    if (!area)
        return out;
    for (QAbstractButton* b : area->findChildren<QAbstractButton*>())
        if (!escondido(b, area))
            out << b;
    return out;
}

} // namespace

QAbstractButton* botonDia(const QWidget* cuadricula, QDate dia)
{
    const QString nombre = ui::CuadriculaMes::nombreDia(dia);
    for (QAbstractButton* b : diasMostrados(cuadricula))
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
            i && i->text(QAccessible::Name) == nombre)
            return b;
    return nullptr;
}

int marcadoresPintados(const QWidget* cuadricula, QDate dia)
{
    QAbstractButton* b = botonDia(cuadricula, dia);
    if (!b)
        return 0;
    // The dots sit side by side on one line: the most separate runs of their colour along any
    // line of pixels. A run's antialiased edges blend into what lies behind; its core is the colour.
    const QImage img = b->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor punto = QColor::fromRgba(ui::tema::marcadorAgenda);
    const auto esPunto = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return qAbs(c.red() - punto.red()) <= 40 && qAbs(c.green() - punto.green()) <= 40 &&
               qAbs(c.blue() - punto.blue()) <= 40;
    };
    int mas = 0;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        bool dentro = false;
        for (int x = 0; x < img.width(); ++x) {
            const bool ahora = esPunto(x, y);
            n += ahora && !dentro;
            dentro = ahora;
        }
        mas = std::max(mas, n);
    }
    return mas;
}

int semanasMostradas(const QWidget* cuadricula)
{
    QSet<int> filas;
    for (const QAbstractButton* b : diasMostrados(cuadricula))
        filas.insert(b->y());
    return static_cast<int>(filas.size());
}

QDate diaSeleccionado(const ui::CuadriculaMes* cuadricula)
{
    if (!cuadricula)
        return {};
    const QDate uno = cuadricula->mes();
    for (int i = 0; i < uno.daysInMonth(); ++i)
        if (QAbstractButton* b = botonDia(cuadricula, uno.addDays(i)))
            if (QAccessible::queryAccessibleInterface(b)->state().checked)
                return uno.addDays(i);
    return {};
}
