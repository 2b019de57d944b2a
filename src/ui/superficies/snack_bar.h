#pragma once
// A snack bar: a full-width coloured bar with one line of white text at the bottom of the window,
// above every route (the toasts stay above it), for 4 seconds. A new one replaces the one shown.
//   ui::SnackBar::mostrar(this, QStringLiteral("Nuevo orden guardado"), ui::tema::color(0xFF4CAF50));
// Tests shorten the time with setDuracion().
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace ui {

class SnackBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDuracion = 4000;

    // Shows the bar on contexto's window (none when contexto is null); duracionMs 0 takes the
    // default time.
    static SnackBar* mostrar(const QWidget* contexto, const QString& texto, const QColor& fondo, int duracionMs = 0);
    // The bar now shown on w's window, or nullptr.
    static SnackBar* actual(const QWidget* w);

    // The default time of new bars (4000 ms unless a test sets it); 0 restores it.
    static void setDuracion(int ms);
    static int duracion();

    QString texto() const;
    QColor fondo() const { return fondo_; }
    int duracionMs() const;
    void cerrar();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SnackBar(QWidget* ventana, const QString& texto, const QColor& fondo, int duracionMs);
    void _colocar();

    QLabel* texto_;
    QColor fondo_;
    QTimer* reloj_;
};

} // namespace ui
