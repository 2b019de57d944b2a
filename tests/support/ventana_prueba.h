#pragma once
// A shown window whose navigator is the application's root, for tests of screens, and lookups
// over what it shows.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui {
class Navigator;
}

class VentanaPrueba {
public:
    explicit VentanaPrueba(int ancho = 1280, int alto = 800);
    ~VentanaPrueba();
    VentanaPrueba(const VentanaPrueba&) = delete;
    VentanaPrueba& operator=(const VentanaPrueba&) = delete;

    // The toasts now shown, each as "Título: mensaje".
    QStringList toasts() const;

    QWidget ventana;
    ui::Navigator* nav = nullptr;
};

QStringList toastsDe(const QWidget& ventana);

// Whether the bottom sheet showing hoja lies on the white sheet surface: white in the middle of its
// top edge, the scrim at its rounded top corners (after the sheet's entrance).
bool sobreSuperficie(const QWidget* hoja);

// Whether w paints some pixel fully in that colour (a glyph's ink, not the faint tint behind it).
bool pintaColor(QWidget* w, const QColor& color);

// The settings menu that shows within raiz ("menuConfiguracion"), as its rows read from the top:
// section labels and entries.
QStringList filasMenuConfiguracion(const QWidget& raiz);
// The screen the settings hub's wide pane ("panelConfiguracion") shows, or nullptr.
QWidget* panelConfiguracion(const QWidget& raiz);

// The destination page the main frame shows in its body ("cuerpoNavegacion"), or nullptr.
QWidget* paginaMostrada(const QWidget* marco);

// A left-button drag over w in eight moves; positions are global, so a sheet may move under the
// pointer.
void arrastrar(QWidget* w, QPoint desde, QPoint hasta);

// The first child of that type and name that is visible within raiz.
template <typename T> T* visible(const QWidget& raiz, const QString& nombre = QString())
{
    for (T* w : raiz.findChildren<T*>(nombre))
        if (w->isVisibleTo(&raiz))
            return w;
    return nullptr;
}
