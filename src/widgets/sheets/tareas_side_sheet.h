#pragma once
// The notes-and-tasks sheet of one production order, titled "Notas y tareas". The production
// detail shows it at the right edge (wide) or in a bottom sheet (narrow); its close button closes
// it without a result. It lists the order's tasks, completes a pending one and, unless
// read-only, composes a new one (title, note, due date, priority).
#include "models/produccion_tarea_model.h"
#include "services/produccion_tarea_service.h"

#include <QCache>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace ui {
class AccionFila;
class ListaMaestra;
template <typename T> class ModeloLista;
} // namespace ui

namespace ui::kit {
class Boton;
class BotonGlifo;
} // namespace ui::kit

class TareasSideSheet : public QWidget {
    Q_OBJECT
public:
    TareasSideSheet(QString produccionId, bool soloLectura, QWidget* parent = nullptr);
    ~TareasSideSheet() override;

    const QString& produccionId() const { return produccionId_; }
    bool soloLectura() const { return soloLectura_; }

    // The priority menu while it is open (nullptr otherwise).
    QMenu* menuPrioridad() const;

    QSize sizeHint() const override;

    struct Tarjeta;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<void> _cargarTareas();
    QCoro::Task<void> _agregarTarea();
    QCoro::Task<void> _completarTarea(QString tareaId);
    QCoro::Task<void> _seleccionarFecha();
    void _resetInput();
    void _abrirPrioridades();
    void _setPrioridad(int prioridad);
    void _alternarNota();
    void _setGuardando(bool guardando);
    void _buildLista(QWidget* area);
    QWidget* _buildComposer();
    // The list, its spinner or its empty text, after the state.
    void _redibujarLista();
    void _mostrarCompletando();
    void _redibujarHerramientas();

    QString produccionId_;
    bool soloLectura_;
    ProduccionTareaService _tareaService;
    QLineEdit* _tituloController = nullptr;
    QPlainTextEdit* _notaController = nullptr;
    QList<ProduccionTareaModel> _tareas;
    bool _isLoading = true;
    bool _isSaving = false;
    int _prioridadSeleccionada = 3;
    std::optional<QDate> _fechaSeleccionada;
    bool _mostrarNota = false;
    // Only the latest listing stores its answer.
    int generacion_ = 0;
    // Tasks whose completion is under way ignore further taps.
    QSet<QString> completando_;

    QVBoxLayout* areaLista_ = nullptr;
    QStackedWidget* pila_ = nullptr;
    QWidget* cargandoW_ = nullptr;
    QWidget* sinTareas_ = nullptr;
    ui::ModeloLista<ProduccionTareaModel>* modelo_ = nullptr;
    ui::ListaMaestra* lista_ = nullptr;
    ui::AccionFila* accion_ = nullptr;
    // By source row: each card's height for the width it was measured at, and the cards last
    // painted with their laid-out texts; both are dropped when the rows change.
    QHash<int, QPair<int, int>> altos_;
    QCache<int, Tarjeta> pintadas_{200};
    // The list had the keyboard when its reload began.
    bool focoEnLista_ = false;
    QWidget* lineaNota_ = nullptr;
    ui::kit::BotonGlifo* botonFecha_ = nullptr;
    ui::kit::BotonGlifo* botonPrioridad_ = nullptr;
    ui::kit::BotonGlifo* botonNota_ = nullptr;
    ui::kit::Boton* botonAgregar_ = nullptr;
    QPointer<QMenu> menu_;
};
