#pragma once
// The data of the colour-by-size quantity editor: an ordered list of colour groups, each with its
// size-and-quantity cells. Every operation is one state update, followed by one cambiado() signal,
// after which the editor control redraws. Groups and cells carry a key of their own so that the
// control can keep each field's widget (and its text, caret and focus) across redraws.
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace ui {

// An entry of a choice field: a colour or a size of the catalogue.
struct OpcionCatalogo {
    QString id;
    QString descripcion;
};

// One size-and-quantity cell.
struct TallaCantidadForm {
    std::optional<QString> tallaId;
    QString tallaTexto;    // the size text, as typed or picked
    QString tallaElegida;  // the description that came with tallaId
    QString cantidadTexto; // the quantity exactly as typed
    bool hasError = false;
    quint64 clave = 0;

    // A size counts as chosen only while the field still shows the entry it was picked as.
    bool tallaValida() const { return tallaId.has_value() && tallaTexto == tallaElegida; }
};

// One colour group.
struct GrupoColorForm {
    std::optional<QString> colorId;
    QString colorTexto;
    QString colorElegido;
    QList<TallaCantidadForm> tallas;
    bool hasError = false;
    bool isExpanded = true;
    quint64 clave = 0;

    bool colorValido() const { return colorId.has_value() && colorTexto == colorElegido; }
};

// One line of a registration, in the order the form shows it.
struct LineaRegistro {
    qint64 item = 0;
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;
};

class EditorColorTallaModelo : public QObject {
    Q_OBJECT
public:
    explicit EditorColorTallaModelo(QObject* parent = nullptr);

    const QList<GrupoColorForm>& grupos() const { return grupos_; }
    const QList<OpcionCatalogo>& colores() const { return colores_; }
    const QList<OpcionCatalogo>& tallas() const { return tallas_; }
    void setColores(QList<OpcionCatalogo> colores);
    void setTallas(QList<OpcionCatalogo> tallas);

    int indiceGrupo(quint64 clave) const;
    int indiceCelda(int g, quint64 clave) const;

    // New records with keys of their own (for prefills, which fill them and append them).
    GrupoColorForm nuevoGrupo();
    TallaCantidadForm nuevaCelda();

    void _agregarGrupoColor();
    void _agregarTallaAlGrupo(int g);
    void _agregarTallaAlGrupoLogica(GrupoColorForm& grupo);
    void _eliminarTallaDeGrupo(int g, int c);
    void _eliminarGrupo(int g);
    static qint64 _calcularSubtotalGrupo(const GrupoColorForm& grupo);
    qint64 total() const;

    // Replaces all groups (an empty list empties the editor); records without a key get one.
    void fijarGrupos(QList<GrupoColorForm> grupos);
    // Appends groups (prefills) in one state update.
    void agregarGrupos(const QList<GrupoColorForm>& grupos) { fijarGrupos(grupos_ + grupos); }
    void vaciar() { fijarGrupos({}); }

    void elegirColor(int g, const OpcionCatalogo& color);
    void escribirColor(int g, const QString& texto);
    void elegirTalla(int g, int c, const OpcionCatalogo& talla);
    void escribirTalla(int g, int c, const QString& texto);
    void escribirCantidad(int g, int c, const QString& texto);
    void alternarExpandido(int g);

    // Save check: marks every cell without a chosen size or with a quantity that is no whole
    // number, and (when marcarGrupos) every group without a chosen colour; clears the others.
    // True when nothing is missing.
    bool validar(bool marcarGrupos);
    // The first thing missing, group by group: its colour, then its cells (a size not chosen, a
    // quantity that is not a whole number of zero or more). Marks nothing.
    enum class Falta { Nada, Color, TallaOCantidad };
    Falta primeraFalta() const;
    // The lines of a registration, numbered 1..n across all groups.
    QList<LineaRegistro> lineas() const;

    // Whether a choice field offers an entry for its text: always for an empty text, else when
    // the description contains the text, ignoring letter case.
    static bool coincide(const QString& descripcion, const QString& texto);

signals:
    // After every state update; estructura when groups or cells were added or removed.
    void cambiado(bool estructura);

private:
    bool valido(int g, int c = -1) const;

    QList<GrupoColorForm> grupos_;
    QList<OpcionCatalogo> colores_;
    QList<OpcionCatalogo> tallas_;
    quint64 siguienteClave_ = 1;
};

} // namespace ui
