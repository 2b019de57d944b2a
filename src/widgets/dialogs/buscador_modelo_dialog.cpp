#include "widgets/dialogs/buscador_modelo_dialog.h"

#include "ui/campos/campo_texto.h"
#include "ui/listas/lista_maestra.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kAncho = 500;
constexpr int kAlto = 600;
constexpr int kRadio = 20;
constexpr int kRolId = Qt::UserRole;
constexpr int kRolCodigo = Qt::UserRole + 1;
constexpr QRgb kBorde = ui::tema::gris300;
constexpr QRgb kTextoOscuro = ui::tema::pizarra800;
constexpr QRgb kGris = ui::tema::pizarra500;
constexpr QRgb kRellenoEncima = ui::tema::rellenoEncima;

// The search field's look: an outlined white box (radius 12), the brand colour with focus.
ui::AspectoCampo aspectoBusqueda()
{
    ui::AspectoCampo a = ui::AspectoCampo::dentro();
    a.alto = 48;
    a.relleno = QMargins(14, 0, 14, 0);
    a.separacion = 10;
    a.fondo = ui::tema::blanco;
    a.borde = kBorde;
    a.grosorFoco = 1.5;
    a.colorPista = kGris;
    a.colorIcono = kGris;
    a.iconoSigueFoco = false;
    return a;
}

// A model row: the name in bold with the code beneath, a thin rule under it; tinted under the
// pointer and where the keyboard is.
void pintarModelo(QPainter& p, const QRect& r, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e)
{
    if (e.encima || e.actual)
        p.fillRect(r, ui::tema::color(kRellenoEncima));
    p.setPen(QPen(ui::tema::color(ui::tema::gris200), 1));
    p.drawLine(r.left() + 8, r.bottom(), r.right() - 8, r.bottom());
    const QRect texto = r.adjusted(16, 10, -16, -10);
    p.setFont(ui::tema::fuente(15, QFont::Bold));
    p.setPen(ui::tema::color(kTextoOscuro));
    p.drawText(QRect(texto.left(), texto.top(), texto.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, texto.width()));
    p.setFont(ui::tema::fuente(13));
    p.setPen(ui::tema::color(kGris));
    p.drawText(QRect(texto.left(), texto.top() + 22, texto.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(i.data(kRolCodigo).toString(), Qt::ElideRight, texto.width()));
}

QVariant datosModelo(const Modelo& m, int rol)
{
    switch (rol) {
    case Qt::DisplayRole: return m.descripcion;
    case Qt::AccessibleTextRole: return QString(m.descripcion + QStringLiteral(", ") + m.codigo);
    case kRolId: return m.id;
    case kRolCodigo: return m.codigo;
    default: return {};
    }
}

} // namespace

BuscadorModeloDialog::BuscadorModeloDialog(QList<Modelo> modelos, QWidget* parent)
    : QWidget(parent), modelos_(new ui::ModeloLista<Modelo>(datosModelo, this))
{
    setObjectName(QStringLiteral("buscadorModelo"));
    setAccessibleName(QStringLiteral("Buscar modelo"));
    modelos_->poner(std::move(modelos));

    auto* campo = new ui::CampoTexto(QString(), QStringLiteral("search"), aspectoBusqueda());
    campo->setPista(QStringLiteral("Escribe para buscar modelo..."));
    QLineEdit* busqueda = campo->lineEdit();
    busqueda->setObjectName(QStringLiteral("busquedaModelo"));

    // Found by name or code.
    ui::ListaMaestra::Config c = ui::ListaMaestra::buscador(QStringLiteral("listaModelos"), QStringLiteral("Modelos"),
                                                            kRolCodigo, 60, pintarModelo);
    c.rolId = kRolId;
    // Parented by the layout, after the search: the search comes first in the focus chain.
    lista_ = new ui::ListaMaestra(std::move(c), modelos_);
    // A click, Enter or Space on a model, or its press from assistive technology, chooses it.
    connect(lista_, &ui::ListaMaestra::activada, this, [this](const QModelIndex& fila) { _elegir(fila.row()); });
    connect(busqueda, &QLineEdit::textChanged, lista_, &ui::ListaMaestra::filtrar);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 12);
    v->setSpacing(10);
    v->addWidget(campo);
    v->addWidget(lista_, 1);
}

QCoro::Task<std::optional<Modelo>> BuscadorModeloDialog::abrir(QWidget* contexto, QList<Modelo> modelos)
{
    ui::Navigator* nav = ui::Navigator::of(contexto);
    if (!nav)
        co_return std::nullopt;
    ui::OpcionesRuta op;
    op.anchoDialogo = kAncho;
    op.fondoTransparente = true;
    // contexto is not touched after this point: it may be gone when the finder closes.
    const ui::ResultadoRuta r = co_await nav->showDialog(new BuscadorModeloDialog(std::move(modelos)), op);
    if (!r || !r->canConvert<Modelo>())
        co_return std::nullopt;
    co_return r->value<Modelo>();
}

QSize BuscadorModeloDialog::sizeHint() const { return {kAncho, kAlto}; }

void BuscadorModeloDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), kRadio, kRadio);
}

void BuscadorModeloDialog::showEvent(QShowEvent* e)
{
    // The search, the finder's first input, takes the focus from the navigator as it opens.
    QWidget::showEvent(e);
}

void BuscadorModeloDialog::_elegir(int fila)
{
    if (fila < 0 || fila >= modelos_->rowCount())
        return;
    ui::Navigator::pop(this, QVariant::fromValue(modelos_->fila(fila)));
}
