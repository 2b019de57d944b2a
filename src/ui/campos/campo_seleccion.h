#pragma once
// A text field with a list of choices under it (the colour and size fields of the quantity
// editor, the forms' pickers). Picking an entry sets the text to its description and emits
// elegido(); typing only changes the text and emits textoEditado(). The list is drawn inside the
// window, as wide as the field and at most 200 high; the field keeps the keyboard focus while the
// list is open. It opens on a click, typing, Alt+Down or Down, Enter, and Space in a field with
// nothing typed; never on focus alone, so Tab passes through the field.
#include "ui/campos/editor_color_talla_modelo.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QPainter;

namespace ui {

class ListaMaestra;
template <typename T> class ModeloLista;

// A frameless line edit that draws its own hint, in a font and colour of its own.
class CampoEdicion : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoEdicion(QWidget* parent = nullptr);
    void setPista(const QString& pista, const QFont& fuente, const QColor& color);
    QString pista() const { return pista_; }
    void setColorTexto(const QColor& color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString pista_;
    QFont fuentePista_;
    QColor colorPista_;
};

class CampoSeleccion : public QWidget {
    Q_OBJECT
public:
    enum class Estilo {
        Color,      // filled, outlined (radius 10), bold 13
        Talla,      // no outline, centred bold 12, smaller arrow
        Formulario, // the create forms' field: filled, outlined (radius 10), an icon at each end
    };
    static constexpr int kAltoMaximoLista = 200;

    explicit CampoSeleccion(Estilo estilo, QWidget* parent = nullptr);
    ~CampoSeleccion() override;

    void setOpciones(QList<OpcionCatalogo> opciones);
    void setPista(const QString& pista);
    // The name assistive technology reads (the field's caption); without one, the hint.
    void setNombre(const QString& nombre);
    // Sets the text without emitting textoEditado.
    void setTexto(const QString& texto);
    QString texto() const;
    // Read-only: grey text, no arrow, no list.
    void setSoloLectura(bool soloLectura);
    bool soloLectura() const { return soloLectura_; }
    // The icons in front and at the end (form style; the end one replaces the arrow).
    void setIconos(const QString& inicio, const QString& fin);
    // The open list's height limit (kAltoMaximoLista unless set).
    void setAltoMaximoLista(int alto) { altoMaximoLista_ = alto; }
    // Each entry led by a small round avatar with the name's first character ("?" for none).
    void setAvatarInicial(bool avatar) { avatarInicial_ = avatar; }
    // Only the list chooses (a closed set such as a role): the text cannot be typed, the open list
    // offers every entry with the current one highlighted, and typed letters highlight the first
    // entry they start.
    void setSoloLista(bool soloLista);
    // The error outline (colour and form styles).
    void setMarcado(bool marcado);
    bool marcado() const { return marcado_; }

    CampoEdicion* edicion() const { return edicion_; }

    QSize sizeHint() const override;

signals:
    void elegido(const ui::OpcionCatalogo& opcion);
    void textoEditado(const QString& texto);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString nombre_;
    bool listaVisible() const;
    void abrirLista();
    // Opened by the user's explicit request (a click or a key): also after a pick.
    void abrirAPedido();
    void alPulsar();
    bool teclaAbre(const QKeyEvent* k) const;
    void resaltarPorInicial(const QString& texto);
    void cerrarLista();
    void refrescarLista();
    void crearLista();
    void colocarLista();
    // The list's row fila (after the filter) as the one Enter picks, scrolled into sight.
    void resaltar(int fila);
    // That row, or -1 while the list is closed.
    int filaResaltada() const;
    void elegirOpcion(int opcion);
    void pintarOpcion(QPainter& p, const QRect& fila, const QString& texto, bool resaltada) const;
    void vigilarAncestros(bool vigilar);
    QRect zonaEdicion() const;
    int altoFila() const;

    Estilo estilo_;
    CampoEdicion* edicion_;
    QList<OpcionCatalogo> opciones_;
    // One row per option, in order; the list filters it as the text changes.
    ModeloLista<int>* modelo_;
    QPointer<QWidget> panel_;
    ListaMaestra* lista_ = nullptr;
    QList<QPointer<QWidget>> ancestros_;
    bool soloLectura_ = false;
    bool soloLista_ = false;
    bool marcado_ = false;
    QString iconoInicio_;
    QString iconoFin_;
    // After a pick the list stays closed until the text changes again.
    bool suprimida_ = false;
    int altoMaximoLista_ = kAltoMaximoLista;
    bool avatarInicial_ = false;
};

} // namespace ui
