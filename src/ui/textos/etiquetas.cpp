#include "ui/textos/etiquetas.h"

#include "ui/acceso/accesible.h"
#include "ui/tema/tema.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace ui {

void colorear(QLabel* l, const QColor& color)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    // A label inside a button inherits its foreground role (ButtonText, the brand colour).
    p.setColor(QPalette::ButtonText, color);
    l->setPalette(p);
}

namespace {

// Rides on a captioned value and holds its captions; it goes with the value.
class Rotulos : public QObject {
public:
    Rotulos(const QList<QWidget*>& captions, QWidget* valor) : QObject(valor)
    {
        for (QWidget* c : captions)
            lista_.append(c);
    }
    static Rotulos* de(QObject* o)
    {
        for (QObject* h : o->children())
            if (auto* c = dynamic_cast<Rotulos*>(h))
                return c;
        return nullptr;
    }
    QList<QPointer<QWidget>> lista_;
};

// What a captioned value tells a screen reader. Qt's own interfaces name a widget without a name of
// its own after its buddy caption: an empty value would be read as its caption.
class ValorAccesible : public QAccessibleWidget {
public:
    explicit ValorAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        auto* l = qobject_cast<QLabel*>(widget());
        return l ? l->text() : QString();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto r = QAccessibleWidget::relations(match);
        const Rotulos* c = Rotulos::de(widget());
        if (!c || !(match & QAccessible::Label))
            return r;
        for (const QPointer<QWidget>& caption : c->lista_) {
            QAccessibleInterface* i = caption ? QAccessible::queryAccessibleInterface(caption.data()) : nullptr;
            const bool dada = std::any_of(
                r.cbegin(), r.cend(), [i](const auto& p) { return p.first == i && p.second == QAccessible::Label; });
            if (i && !dada)
                r.append({i, QAccessible::Label});
        }
        return r;
    }
};

QAccessibleInterface* valorAccesible(const QString&, QObject* o)
{
    return o->isWidgetType() && Rotulos::de(o) ? new ValorAccesible(static_cast<QWidget*>(o)) : nullptr;
}

} // namespace

void rotular(QWidget* caption, QWidget* valor)
{
    if (auto* l = qobject_cast<QLabel*>(caption))
        l->setBuddy(valor);
    rotular(QList<QWidget*>{caption}, valor);
}

void rotular(const QList<QWidget*>& captions, QWidget* valor)
{
    new Rotulos(captions, valor);
    usarAccesible<ValorAccesible>(&valorAccesible, valor);
}

QLabel* etiqueta(const QString& texto, const QFont& fuente, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(fuente);
    colorear(l, color);
    return l;
}

QLabel* etiqueta(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color, QWidget* parent)
{
    return etiqueta(texto, tema::fuente(pixeles, peso), color, parent);
}

} // namespace ui
