/*
 * Holds the colour groups and their size-and-quantity cells as plain form structs, and is the one
 * place they change. Views address groups and cells by position, resolved from the keys handed out
 * by nuevoGrupo and nuevaCelda. Each mutator checks the position with valido and emits cambiado:
 * true after adding, removing or replacing groups or cells, false after a field edit, a fold or a
 * validation. Removals keep at least one group with one cell. validar, primeraFalta, total and
 * lineas read the quantities through the integer helpers.
 */
#include "ui/campos/editor_color_talla_modelo.h"

#include "ui/campos/editor_entero.h"

namespace ui {

EditorColorTallaModelo::EditorColorTallaModelo(QObject* parent) : QObject(parent) {}

// Neither setter emits cambiado; views pick up the new lists at the next change.
void EditorColorTallaModelo::setColores(QList<OpcionCatalogo> colores) { colores_ = std::move(colores); }

void EditorColorTallaModelo::setTallas(QList<OpcionCatalogo> tallas) { tallas_ = std::move(tallas); }

int EditorColorTallaModelo::indiceGrupo(quint64 clave) const
{
    for (int g = 0; g < grupos_.size(); ++g)
        if (grupos_[g].clave == clave)
            return g;
    return -1;
}

int EditorColorTallaModelo::indiceCelda(int g, quint64 clave) const
{
    if (g < 0 || g >= grupos_.size())
        return -1;
    const auto& tallas = grupos_[g].tallas;
    for (int c = 0; c < tallas.size(); ++c)
        if (tallas[c].clave == clave)
            return c;
    return -1;
}

bool EditorColorTallaModelo::valido(int g, int c) const
{
    if (g < 0 || g >= grupos_.size())
        return false;
    // A negative c checks only the group, so valido(g) serves the group actions.
    return c < 0 || c < grupos_[g].tallas.size();
}

GrupoColorForm EditorColorTallaModelo::nuevoGrupo()
{
    GrupoColorForm grupo;
    // Groups and cells share one counter, so the counter never hands out a key twice, whichever
    // kind gets it.
    grupo.clave = siguienteClave_++;
    return grupo;
}

TallaCantidadForm EditorColorTallaModelo::nuevaCelda()
{
    TallaCantidadForm celda;
    celda.clave = siguienteClave_++;
    return celda;
}

void EditorColorTallaModelo::_agregarGrupoColor()
{
    GrupoColorForm grupo = nuevoGrupo();
    if (!grupos_.isEmpty()) {
        // The new colour starts with the sizes and quantities of the last one, as copies.
        for (const auto& origen : grupos_.last().tallas) {
            TallaCantidadForm copia = nuevaCelda();
            copia.tallaId = origen.tallaId;
            copia.tallaTexto = origen.tallaTexto;
            copia.tallaElegida = origen.tallaElegida;
            copia.cantidadTexto = origen.cantidadTexto;
            grupo.tallas.append(copia);
        }
    }
    // With no earlier group, or one without cells, the new group starts with a single empty cell.
    if (grupo.tallas.isEmpty())
        _agregarTallaAlGrupoLogica(grupo);
    grupos_.append(grupo);
    emit cambiado(true);
}

void EditorColorTallaModelo::_agregarTallaAlGrupo(int g)
{
    if (!valido(g))
        return;
    _agregarTallaAlGrupoLogica(grupos_[g]);
    emit cambiado(true);
}

void EditorColorTallaModelo::_agregarTallaAlGrupoLogica(GrupoColorForm& grupo) { grupo.tallas.append(nuevaCelda()); }

void EditorColorTallaModelo::_eliminarTallaDeGrupo(int g, int c)
{
    if (!valido(g, c))
        return;
    grupos_[g].tallas.removeAt(c);
    // Removing the last cell removes the whole group instead, which may in turn add a fresh one;
    // either way, exactly one cambiado is emitted.
    if (!grupos_[g].tallas.isEmpty()) {
        emit cambiado(true);
        return;
    }
    _eliminarGrupo(g);
}

void EditorColorTallaModelo::_eliminarGrupo(int g)
{
    if (!valido(g))
        return;
    grupos_.removeAt(g);
    // The list is never left empty: a fresh group with one empty cell replaces the last one
    // removed.
    if (grupos_.isEmpty()) {
        _agregarGrupoColor();
        return;
    }
    emit cambiado(true);
}

qint64 EditorColorTallaModelo::_calcularSubtotalGrupo(const GrupoColorForm& grupo)
{
    SumaEntera suma;
    for (const auto& celda : grupo.tallas)
        suma.sumar(valorEntero(celda.cantidadTexto));
    return suma.valor();
}

qint64 EditorColorTallaModelo::total() const
{
    SumaEntera suma;
    for (const auto& grupo : grupos_)
        for (const auto& celda : grupo.tallas)
            suma.sumar(valorEntero(celda.cantidadTexto));
    return suma.valor();
}

void EditorColorTallaModelo::fijarGrupos(QList<GrupoColorForm> grupos)
{
    grupos_ = std::move(grupos);
    for (auto& grupo : grupos_) {
        // Key 0 means not yet keyed; those get fresh keys, and any other key is kept.
        if (grupo.clave == 0)
            grupo.clave = siguienteClave_++;
        for (auto& celda : grupo.tallas)
            if (celda.clave == 0)
                celda.clave = siguienteClave_++;
    }
    emit cambiado(true);
}

void EditorColorTallaModelo::elegirColor(int g, const OpcionCatalogo& color)
{
    if (!valido(g))
        return;
    auto& grupo = grupos_[g];
    grupo.colorId = color.id;
    grupo.colorTexto = color.descripcion;
    grupo.colorElegido = color.descripcion;
    grupo.hasError = false;
    emit cambiado(false);
}

void EditorColorTallaModelo::escribirColor(int g, const QString& texto)
{
    // The same text is ignored, so repeated edit signals emit nothing. The colour id from an
    // earlier pick is left as it was.
    if (!valido(g) || grupos_[g].colorTexto == texto)
        return;
    grupos_[g].colorTexto = texto;
    emit cambiado(false);
}

void EditorColorTallaModelo::elegirTalla(int g, int c, const OpcionCatalogo& talla)
{
    if (!valido(g, c))
        return;
    auto& celda = grupos_[g].tallas[c];
    celda.tallaId = talla.id;
    celda.tallaTexto = talla.descripcion;
    celda.tallaElegida = talla.descripcion;
    celda.hasError = false;
    emit cambiado(false);
}

void EditorColorTallaModelo::escribirTalla(int g, int c, const QString& texto)
{
    if (!valido(g, c) || grupos_[g].tallas[c].tallaTexto == texto)
        return;
    grupos_[g].tallas[c].tallaTexto = texto;
    emit cambiado(false);
}

void EditorColorTallaModelo::escribirCantidad(int g, int c, const QString& texto)
{
    if (!valido(g, c))
        return;
    auto& celda = grupos_[g].tallas[c];
    celda.cantidadTexto = texto;
    celda.hasError = false;
    emit cambiado(false);
}

void EditorColorTallaModelo::alternarExpandido(int g)
{
    if (!valido(g))
        return;
    grupos_[g].isExpanded = !grupos_[g].isExpanded;
    emit cambiado(false);
}

bool EditorColorTallaModelo::validar(bool marcarGrupos)
{
    bool completo = true;
    for (auto& grupo : grupos_) {
        const bool sinColor = !grupo.colorValido();
        if (sinColor)
            completo = false;
        if (marcarGrupos)
            grupo.hasError = sinColor;
        for (auto& celda : grupo.tallas) {
            // Every cell is marked again on each call, but groups only with marcarGrupos; a
            // missing colour fails the result either way.
            celda.hasError = !celda.tallaValida() || !leerEntero(celda.cantidadTexto).has_value();
            if (celda.hasError)
                completo = false;
        }
    }
    // Emitted even when nothing changed, so the view redraws the marks.
    emit cambiado(false);
    return completo;
}

EditorColorTallaModelo::Falta EditorColorTallaModelo::primeraFalta() const
{
    // Reports the first problem in model order, checking a group's colour before its cells: a size
    // missing in group 1 wins over a colour missing in group 2. A negative quantity also counts as
    // missing here.
    for (const auto& grupo : grupos_) {
        if (!grupo.colorValido())
            return Falta::Color;
        for (const auto& celda : grupo.tallas) {
            const auto cantidad = leerEntero(celda.cantidadTexto);
            if (!celda.tallaValida() || !cantidad || *cantidad < 0)
                return Falta::TallaOCantidad;
        }
    }
    return Falta::Nada;
}

QList<LineaRegistro> EditorColorTallaModelo::lineas() const
{
    QList<LineaRegistro> out;
    qint64 item = 0;
    for (const auto& grupo : grupos_) {
        for (const auto& celda : grupo.tallas) {
            LineaRegistro l;
            // Item numbers run on across groups: groups with 3 and 2 cells give items 1 to 5. An
            // unset colour or size id becomes an empty string.
            l.item = ++item;
            l.colorId = grupo.colorId.value_or(QString());
            l.tallaId = celda.tallaId.value_or(QString());
            l.cantidad = valorEntero(celda.cantidadTexto);
            out.append(l);
        }
    }
    return out;
}

bool EditorColorTallaModelo::coincide(const QString& descripcion, const QString& texto)
{
    // Case-insensitive substring test; an empty text matches every description.
    return texto.isEmpty() || descripcion.toLower().contains(texto.toLower());
}

} // namespace ui
