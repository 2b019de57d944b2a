#pragma once
// A vertical list of row widgets that the user reorders by dragging a row's handle and, for the
// rows that allow it, removes by swiping the row from its end towards its start. Driven by plain
// mouse events (press on the handle or the row, moves, release), so it behaves the same under a
// real pointer and under QTest on the offscreen platform.
//
// The list never changes its rows on its own: a finished drag emits reordenada() and a finished
// swipe emits descartada(); the owner updates its data and then rebuilds the rows or calls
// moverFila()/quitarFila(). A row left untouched by the owner goes back to its place.
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;
class QTimer;

namespace ui {

// The move of a reorder report applied to a list: nuevo counts places in the list as it was
// before the element was taken out, so a move downwards lands one place higher.
template <typename T> bool moverElemento(QList<T>& lista, int viejo, int nuevo)
{
    if (viejo < nuevo)
        --nuevo;
    if (viejo < 0 || viejo >= lista.size() || nuevo < 0 || nuevo >= lista.size())
        return false;
    lista.move(viejo, nuevo);
    return true;
}

class ListaReordenable : public QWidget {
    Q_OBJECT
public:
    explicit ListaReordenable(QWidget* parent = nullptr);
    ~ListaReordenable() override;

    // Appends a row; the list takes ownership of contenido and puts the drag handle at its right
    // end. descartable: whether the row may be swiped away.
    void agregarFila(QWidget* contenido, bool descartable = false);
    // Removes every row. Safe from a slot connected to this list's own signals.
    void limpiar();
    // The same moves the owner applies to its data (see moverElemento).
    void moverFila(int viejo, int nuevo);
    void quitarFila(int indice);

    // Looks.
    void setMargenes(const QMargins& margenes);
    void setEspaciado(int espaciado);
    void setIconoManija(const QString& ligadura); // Material Icons name, drag_indicator by default
    void setColorManija(const QColor& color);
    // Whether the dragged row is lifted on a white surface with a soft shadow.
    void setElevarAlArrastrar(bool elevar);
    // A 1-pixel rule under every row at rest, across its whole width (none unless set).
    void setColorSeparador(const QColor& color);
    // Every row (content and handle) drawn as a card: a fill with a 1-pixel border and rounded
    // corners (none unless set).
    void setTarjetaFila(const QColor& relleno, const QColor& borde, double radio);
    // The swipe ground's label (and the handle's tooltip).
    void setTextoDescartar(const QString& texto);
    void setTextoManija(const QString& texto);
    // Duration of the settle, shift and swipe animations (0: immediate, for tests).
    void setDuracionAnimacion(int ms);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    // A finished drag of the row at viejo, dropped at nuevo (counted before the row was taken
    // out; a drop in place reports nuevo == viejo). Only drags that actually moved report.
    void reordenada(int viejo, int nuevo);
    // A completed swipe of the row at indice.
    void descartada(int indice);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Fila;
    class Manija;
    friend class Fila;
    friend class Manija;

    int altoFila(const Fila* f, int ancho) const;
    int alturaContenido(int ancho) const;
    void distribuir(bool animar);
    void moverA(Fila* f, QPoint destino, bool animar);
    int indiceDe(const Fila* f) const;

    // Drag from a handle.
    void presionManija(Fila* f, QPoint global);
    void moverManija(QPoint global);
    void soltarManija(QPoint global);
    void teclaManija(Fila* f, int paso);
    void actualizarArrastre();
    void terminarArrastre();
    void autodesplazar();
    QScrollArea* areaDesplazable() const;

    // Swipe of a row: finished.
    void filaDeslizada(Fila* f);

    QList<Fila*> filas_;
    QMargins margenes_;
    int espaciado_ = 0;
    QString iconoManija_;
    QColor colorManija_;
    bool elevar_ = true;
    QColor colorSeparador_;
    QColor rellenoTarjeta_;
    QColor bordeTarjeta_;
    double radioTarjeta_ = 0;
    QString textoDescartar_;
    QString textoManija_;
    int duracion_ = 200;

    struct Arrastre {
        QPointer<Fila> fila;
        int origen = -1;
        QPoint globalInicial;
        QPoint globalActual;
        int agarreY = 0;     // where the row was grabbed, from its top
        bool activo = false; // moved past the start distance
        int destino = -1;
        bool asentando = false; // dropped, animating into its slot
    } arrastre_;
    QTimer* autodesplazamiento_ = nullptr;
};

} // namespace ui
