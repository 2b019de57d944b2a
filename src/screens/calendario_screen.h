#pragma once
// The "Agenda" destination of the main frame: built without arguments and afresh each time the
// destination is chosen, it loads what it shows by itself and fills the space it is given. A
// month calendar of the scheduled stages ("Agenda") and of the tasks due ("Tareas"), beside the
// delivery and audit reports ("Reportes"); wide from 800, else a draggable sheet over the
// calendar holds the lists.
#include "models/agenda_tarea_model.h"
#include "models/evento_agenda.h"
#include "models/reporte_entrega_model.h"
#include "services/produccion_agenda_service.h"
#include "services/produccion_tarea_service.h"
#include "services/reporte_entrega_service.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace ui {
class CuadriculaMes;
class ListaMaestra;
template <typename T> class ModeloLista;
class HojaArrastrable;
class SegmentoTab;
namespace kit {
class VigiaAncho;
}
} // namespace ui

class CalendarioScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    // The calendar's range, both days included.
    static QDate primerDia() { return QDate(2024, 1, 1); }
    static QDate ultimoDia() { return QDate(2030, 1, 1); }

    explicit CalendarioScreen(QWidget* parent = nullptr);
    ~CalendarioScreen() override;

    bool esAncho() const;

    ui::HojaArrastrable* hoja() const { return hoja_; }

    // How a stage's name reads as a kind ("entrega" before "corte").
    static EventType tipoDeEtapa(const QString& etapa);

private:
    // The number of items a day holds in the current view: tasks in "Tareas", scheduled stages
    // otherwise (the calendar's markers).
    qsizetype _getEventsForDay(QDate dia) const;

    QCoro::Task<void> _cargarAgendaDelMes(QDate dia);
    QCoro::Task<void> _cargarTareasDelMes(QDate dia);
    QCoro::Task<void> _cargarReportes();
    QCoro::Task<void> _completarTareaCalendario(QString tareaId);

    void _seleccionarVista(int vista);
    void _seleccionarCategoria(int categoria);
    void _seleccionarDia(QDate dia);
    void _cambiarMes(QDate primeroDelMes);

    // Builds the tree of the current layout (again when the window crosses the threshold).
    void build();
    // Brings the built tree up to date with the state.
    void _redibujar();
    QWidget* _buildGlobalTopBar();
    QWidget* _viewSwitchButton(const QString& etiqueta, int vista);
    QWidget* _buildSidebar(bool isMobile = false);
    QWidget* _buildSidebarCategorias(bool isMobile);
    QWidget* _buildSidebarCalendar();
    QWidget* _buildSidebarReportMenu();
    QWidget* _buildSidebarMenuItem(const QString& etiqueta, const QString& icono, int categoria);
    QWidget* _buildSidebarMenuItemMobile(const QString& etiqueta, const QString& icono, int categoria);
    QWidget* _buildAgendaMainArea(bool isMobile = false);
    QWidget* _buildTareasMainArea(bool isMobile = false);
    QWidget* _buildReportesMainArea(bool isMobile = false);
    // Builds a view's page (and the categories beside "Reportes") the first time it shows.
    void _construirVista(int vista);
    // Puts the state's rows into each list; nuevo: other rows than before (a day or category).
    void _llenarEventos(bool nuevo);
    void _llenarTareas(bool nuevo);
    void _llenarReportes(bool nuevo);
    void _llenar(ui::ListaMaestra* lista, bool nuevo, const std::function<void()>& cambiar);
    void _mostrarCompletando();

    ProduccionAgendaService _agendaService;
    ReporteEntregaService _reporteService;
    ProduccionTareaService _tareaService;

    QMap<QDate, QList<EventoAgenda>> _eventosPorDia;
    QMap<QDate, QList<AgendaTareaModel>> _tareasPorDia;
    QList<ReporteEntregaModel> _reportes;
    QList<AgendaTareaModel> _tareasDelMes;
    bool _cargandoReportes = true;
    bool _cargandoTareas = true;
    int _vistaActual = 0;
    QDate _diaEnfocado;
    QDate _diaSeleccionado;
    int _categoriaReporte = 0;
    // Only the latest load of each kind stores its answer.
    int generacionAgenda_ = 0;
    int generacionTareas_ = 0;
    // Tasks whose completion is under way ignore further taps.
    QSet<QString> completando_;

    ui::kit::VigiaAncho* vigia_;
    QVBoxLayout* raiz_;
    QPointer<QWidget> cuerpo_;
    // Pieces of the built tree that a redraw updates.
    QList<ui::SegmentoTab*> segmentos_;
    QLabel* tituloVista_ = nullptr;
    QLabel* pista_ = nullptr;
    QStackedWidget* pilaLateral_ = nullptr;
    QList<QAbstractButton*> categorias_;
    ui::CuadriculaMes* calendario_ = nullptr;
    ui::HojaArrastrable* hoja_ = nullptr;
    QVBoxLayout* contenedorPrincipal_ = nullptr;
    QStackedWidget* pilaPrincipal_ = nullptr;
    std::array<QWidget*, 3> paginas_{};
    QLabel* semana_ = nullptr;
    QLabel* fechaAgenda_ = nullptr;
    QLabel* fechaTareas_ = nullptr;
    QLabel* tituloReportes_ = nullptr;
    QStackedWidget* pilaEventos_ = nullptr;
    QStackedWidget* pilaTareas_ = nullptr;
    QStackedWidget* pilaReportes_ = nullptr;
    QStackedWidget* contenidoReportes_ = nullptr;
    QWidget* paginaTareas_ = nullptr;
    QWidget* cargandoTareasW_ = nullptr;
    ui::ListaMaestra* listaEventos_ = nullptr;
    ui::ListaMaestra* listaTareas_ = nullptr;
    ui::ListaMaestra* listaReportes_ = nullptr;
    // The task list had the keyboard when its reload began.
    bool focoEnTareas_ = false;
    bool ancho_ = true;
    // The lists' rows: they outlive a change of layout.
    ui::ModeloLista<EventoAgenda>* modeloEventos_ = nullptr;
    ui::ModeloLista<AgendaTareaModel>* modeloTareas_ = nullptr;
    ui::ModeloLista<ReporteEntregaModel>* modeloReportes_ = nullptr;
};
