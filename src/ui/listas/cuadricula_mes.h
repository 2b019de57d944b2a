#pragma once
// A month grid in Spanish: the month's title between two chevrons, the weekday labels from
// Sunday, and one painted button per day of the month (the neighbouring months' cells stay
// empty). Days outside the range are greyed out, carry no markers and cannot be chosen; paging
// (chevrons, a horizontal drag, the wheel) stops at the range's first and last months. Today
// (from the platform clock) wears a ring, the selected day a filled disc, and a day shows up to
// four dots for the count that the marker source gives. A change of the selected day fades the
// old disc out and the new one in (the state itself changes at once).
//   auto* g = new ui::CuadriculaMes(QDate(2024, 1, 1), QDate(2030, 1, 1), this);
//   g->setFuenteMarcadores([this](QDate d) { return int(eventos.value(d).size()); });
//   connect(g, &ui::CuadriculaMes::diaElegido, this, &Pantalla::seleccionar);
//   connect(g, &ui::CuadriculaMes::mesCambiado, this, &Pantalla::cargarMes);
#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QVariantAnimation;

namespace ui {

namespace kit {
class BotonGlifo;
}

class CuadriculaMes : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltoEtiquetas = 16;
    static constexpr int kAltoFila = 52;
    static constexpr int kMaxMarcadores = 4;
    static constexpr int kDuracionPagina = 300;
    static constexpr int kDuracionCambioDia = 250;

    CuadriculaMes(QDate primero, QDate ultimo, QWidget* parent = nullptr);

    // The focused day (its month is the one shown), kept within the range.
    void setDiaEnfocado(QDate dia);
    void setDiaSeleccionado(QDate dia);
    // How many items a day holds; asked again at every refrescarMarcadores(). nombre puts a
    // count in words for assistive technology ("2 eventos"); a day's accessible name is its date
    // alone, its description "hoy" on today, then that ("hoy, 2 eventos").
    void setFuenteMarcadores(std::function<int(QDate)> fuente, std::function<QString(int)> nombre = {});
    void refrescarMarcadores();

    // The month shown, as its first day.
    QDate mes() const { return QDate(enfocado_.year(), enfocado_.month(), 1); }
    bool puedeRetroceder() const;
    bool puedeAvanzar() const;
    // Page by a number of months (negative: back); stops at the range's months.
    void paginar(int meses);

    // "viernes, 14 de marzo de 2025"
    static QString nombreDia(QDate dia);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A day of the range was tapped (it is then the selected and the focused day).
    void diaElegido(QDate dia);
    // Another month is shown; the day is its first.
    void mesCambiado(QDate primeroDelMes);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Dia;
    int semanas() const;
    // The day's button, or nullptr for a day not in the shown month.
    QAbstractButton* botonDia(QDate dia) const;
    void construirDias();
    void colocarDias();
    void actualizarCabecera();

    QDate primero_, ultimo_, enfocado_, seleccionado_;
    std::function<int(QDate)> fuente_;
    std::function<QString(int)> nombreMarcas_;
    QLabel* titulo_;
    kit::BotonGlifo* anterior_;
    kit::BotonGlifo* siguiente_;
    QWidget* area_;              // the day cells (clips the sliding pages)
    QWidget* pagina_;            // the cells of the shown month
    QLabel* saliente_ = nullptr; // a picture of the month leaving while paging
    QVariantAnimation* deslizar_;
    QVariantAnimation* fundido_; // the selected look passing from one day to another
    QList<Dia*> dias_;
    QPointF inicioArrastre_;
    bool arrastrando_ = false;
    bool paginado_ = false;
    int ruedaAcumulada_ = 0;
};

} // namespace ui
