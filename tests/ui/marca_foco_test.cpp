// The focus mark: on every page, form, dialog and sheet, each control that Tab reaches draws a
// mark that its unfocused picture lacks; a mouse press leaves none behind.
#include "superficies_teclado.h"

#include "ui/superficies/toast_overlay.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QtTest>

using namespace teclado;

namespace {

bool escribe(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }

// Where a control's mark may be drawn, in surface coordinates: its box and a little round it; for
// a text input, the field's box that outlines it too.
QRect zona(QWidget* s, QWidget* w)
{
    const int m = escribe(w) ? 20 : 4;
    return QRect(w->mapTo(s, QPoint(0, 0)), w->size()).adjusted(-m, -m, m, m).intersected(s->rect());
}

// The surface's picture of w's zone; the caret of a text input is blanked (it blinks, and it is
// no focus mark).
QImage foto(QWidget* s, QWidget* w)
{
    const QRect z = zona(s, w);
    QImage img = s->grab(z).toImage().convertToFormat(QImage::Format_RGB32);
    if (escribe(w)) {
        QRect caret = w->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-3, -3, 3, 3);
        QRect enVista = caret;
        if (auto* a = qobject_cast<QAbstractScrollArea*>(w))
            enVista.translate(a->viewport()->pos());
        QPainter p(&img);
        const qreal dpr = img.devicePixelRatio();
        for (const QRect& r : {caret, enVista}) {
            const QRect enZona = QRect(w->mapTo(s, r.topLeft()), r.size()).translated(-z.topLeft());
            p.fillRect(QRectF(enZona.topLeft() / dpr, QSizeF(enZona.size()) / dpr), Qt::magenta);
        }
    }
    return img;
}

QWidget* foco() { return QApplication::focusWidget(); }

void sinFoco()
{
    if (QWidget* f = foco())
        f->clearFocus();
    QCoreApplication::processEvents();
}

} // namespace

class MarcaFocoTest : public QObject, public SuperficiesTeclado {
    Q_OBJECT

    // Opens the row's surface and walks its Tab cycle from the first control, each control
    // once; the focus is then on the first control, brought there by Tab.
    QWidget* abrirYRecorrer(QList<QWidget*>& ciclo)
    {
        QFETCH(Caso, caso);
        QFETCH(int, ancho);
        QWidget* s = abrir(caso, ancho);
        if (!s)
            return nullptr;
        const QList<QWidget*> todas = paradas(s);
        if (todas.isEmpty())
            return nullptr;
        todas.last()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(foco(), Qt::Key_Tab);
        QWidget* primero = foco();
        while (foco() && !ciclo.contains(foco()) && ciclo.size() <= todas.size()) {
            ciclo << foco();
            QTest::keyClick(foco(), Qt::Key_Tab);
        }
        return foco() == primero && ciclo.size() == todas.size() ? s : nullptr;
    }

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init() { prepararSuperficies(); }
    void cleanup() { cerrarSuperficies(); }

    void marcaConTab_data() { filasDeSuperficies(); }

    // Reached by Tab, each control's zone differs from its picture without the focus.
    void marcaConTab()
    {
        QList<QWidget*> ciclo;
        QWidget* s = abrirYRecorrer(ciclo);
        QVERIFY(s);
        sinFoco();
        QHash<QWidget*, QImage> quieta;
        for (QWidget* w : ciclo)
            quieta.insert(w, foto(s, w));

        QStringList sinMarca;
        ciclo.last()->setFocus(Qt::TabFocusReason);
        for (QWidget* w : ciclo) {
            QTest::keyClick(foco(), Qt::Key_Tab);
            QCOMPARE(nombre(foco()), nombre(w));
            QVERIFY(esperarAnimaciones(nav.get()));
            if (foto(s, w) == quieta.value(w))
                sinMarca << nombre(w);
        }
        QVERIFY2(sinMarca.isEmpty(), qPrintable(sinMarca.join(QStringLiteral(", "))));
    }

    void clicSinMarca_data() { filasDeSuperficies(); }

    // Each control reached by Tab, then pressed with the mouse (released off it, so that nothing
    // runs): its zone is as it is with the focus taken away. Text inputs are left out: where one
    // types, the caret and the field's outline stay, for the mouse as for the keyboard.
    void clicSinMarca()
    {
        QList<QWidget*> ciclo;
        QWidget* s = abrirYRecorrer(ciclo);
        QVERIFY(s);
        QStringList conMarca;
        for (QWidget* w : std::as_const(ciclo)) {
            if (escribe(w))
                continue;
            // Keyboard first: the mark shows.
            QTest::keyClick(foco() ? foco() : s, Qt::Key_Tab);
            w->setFocus(Qt::TabFocusReason);
            QWidget* blanco = w;
            QPoint punto = w->rect().center();
            if (auto* a = qobject_cast<QAbstractScrollArea*>(w)) {
                blanco = a->viewport();
                punto = blanco->rect().center();
                if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->currentIndex().isValid())
                    punto = v->visualRect(v->currentIndex()).center();
            }
            QTest::mousePress(blanco, Qt::LeftButton, {}, punto);
            QTest::mouseRelease(blanco, Qt::LeftButton, {}, QPoint(-40, -40));
            QVERIFY(esperarAnimaciones(nav.get()));
            const QImage tras = foto(s, w);
            sinFoco();
            QVERIFY(esperarAnimaciones(nav.get()));
            if (foto(s, w) != tras)
                conMarca << nombre(w);
        }
        QVERIFY2(conMarca.isEmpty(), qPrintable(conMarca.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(MarcaFocoTest)
#include "marca_foco_test.moc"
