#pragma once
// The in-window navigator: one stack of routes drawn inside the window (pages, dialogs over a
// scrim, bottom sheets, side sheets). Showing a route answers a task that completes when the
// route is popped: with the value given to pop(), or nullopt when it was dismissed.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace ui {

using ResultadoRuta = std::optional<QVariant>;

struct OpcionesRuta {
    // Dismissal by a tap outside, Esc, or (bottom sheets) a drag down.
    bool descartable = true;
    // Dialogs: fixed content width (0: the content's own size hint, capped to the window).
    int anchoDialogo = 0;
    // Bottom sheets and dialogs: fraction of the window height (0: the content's height, up to
    // the window).
    double fraccionAlto = 0.0;
    // Dialogs: the room kept clear on each side of the box.
    int margenDialogo = 16;
    // Side sheets: width (0: the content's own width).
    int anchoLateral = 0;
    // Entrance animation in milliseconds (0: the kind's default).
    int duracionEntrada = 0;
    // Dialogs: true puts the content straight on the scrim (it draws its own card); false puts it
    // on a white card with rounded corners.
    bool fondoTransparente = true;
    // Bottom sheets: the white sheet surface under the content from the start (setSuperficie
    // turns it on and off later), and the radius of its top corners.
    bool superficie = false;
    double radioSuperficie = 20;
};

class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds w (the nearest one above it); nullptr when none.
    static Navigator* of(const QWidget* w);
    // The application's outermost navigator (the one of the main window).
    static Navigator* raiz();
    static void setRaiz(Navigator* n);

    // Takes ownership of the widget in every case.
    QCoro::Task<ResultadoRuta> push(QWidget* pagina);
    QCoro::Task<ResultadoRuta> showDialog(QWidget* contenido, OpcionesRuta opciones = {});
    QCoro::Task<ResultadoRuta> showBottomSheet(QWidget* contenido, OpcionesRuta opciones = {});
    QCoro::Task<ResultadoRuta> showSideSheet(QWidget* contenido, OpcionesRuta opciones = {});

    // Without awaiting: for a page that replaces the whole stack (sign-out, login → frame).
    // Removes every route, dialogs and sheets included; their awaiting tasks complete with nullopt.
    void pushAndRemoveAll(QWidget* pagina);
    // Replaces the top route with a page (the awaiting task of the old route gets nullopt).
    void pushReplacement(QWidget* pagina);

    // Pops the route that holds w (w is the route's widget or any descendant of it).
    static void pop(const QWidget* w, ResultadoRuta resultado = std::nullopt);
    // Whether the route holding w can be dismissed by a tap outside, Esc or a drag (close
    // buttons still call pop()).
    static void setDescartable(const QWidget* w, bool descartable);
    // Whether the bottom sheet showing w (its content) lies on the white sheet surface (top
    // corners rounded), for content that does not paint its own; as OpcionesRuta::superficie
    // says when the sheet opens.
    static void setSuperficie(const QWidget* w, bool superficie);

    int cantidadRutas() const;
    QWidget* rutaSuperior() const; // the widget of the top route, or nullptr
    // Whether a page, dialog or sheet above the lowest page is shown over w's route.
    bool hayRutaEncima(const QWidget* w) const;

signals:
    void rutasCambiadas();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};

// Width of w's top-level window in logical pixels (the width rules of every screen).
int anchoVentana(const QWidget* w);
inline bool esAncho(const QWidget* w, int umbral) { return anchoVentana(w) >= umbral; }

} // namespace ui
