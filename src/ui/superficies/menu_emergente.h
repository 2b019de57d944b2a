#pragma once
// A pop-up menu drawn inside the window at a point (the row menus of the lists): a white panel
// with rounded corners and a faint shadow, one 48-high entry per choice. It closes on a choice,
// a press outside it, Esc, or when its opener goes; the keyboard focus stays where it was, the
// menu reads Up, Down, Home, End, Enter, Space and Esc while it is open. Assistive technology
// sees a pop-up menu whose entries are menu items with a press, the highlighted one focused.
//   ui::MenuEmergente::abrir(vista, evento->globalPosition().toPoint(),
//                            {{QStringLiteral("block"), QStringLiteral("Anular movimiento"), rojo}},
//                            [this](int i) { ... });
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {

class MenuEmergente : public QWidget {
    Q_OBJECT
public:
    struct Entrada {
        QString icono;
        QString texto;
        QColor color;
    };
    static constexpr int kAltoEntrada = 48;
    // Opened from the keyboard, the first entry comes highlighted.
    enum class Apertura { Puntero, Teclado };

    // Opens a menu at globalPos (kept inside the window) for contexto's window; alElegir gets the
    // chosen entry's position, and is not called when the menu closes otherwise. The menu is
    // returned for tests; it deletes itself once closed.
    static MenuEmergente* abrir(QWidget* contexto, QPoint posGlobal, QList<Entrada> entradas,
                                std::function<void(int)> alElegir, Apertura apertura = Apertura::Puntero);
    // The menu now open in w's window, or nullptr.
    static MenuEmergente* abierto(const QWidget* w);

    const QList<Entrada>& entradas() const { return entradas_; }
    int resaltada() const { return resaltada_; }
    // Chooses an entry as a click would.
    void elegir(int i);
    void cerrar();

    ~MenuEmergente() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Accesible;
    class EntradaAccesible;

    MenuEmergente(QWidget* ventana, QWidget* contexto, QList<Entrada> entradas, std::function<void(int)> alElegir);
    int entradaEn(QPoint p) const;
    QRect cajaEntrada(int i) const;
    void resaltar(int i);
    void terminar();
    static void anunciarFoco();

    QPointer<QWidget> contexto_;
    QList<Entrada> entradas_;
    std::function<void(int)> alElegir_;
    int resaltada_ = -1;
    bool cerrado_ = false;
};

} // namespace ui
