/*
 * Builds the application root and installs Spanish toolkit texts. MyApp's constructor themes the
 * application, puts its navigator in the main window's vertical layout, registers it as the global
 * root and pushes the splash page; the destructor unregisters it.
 */
#include "app/my_app.h"

#include "screens/splash_screen.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVBoxLayout>

bool instalarIdiomaEspanol(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The translator is parented to the application; on a failed load it is deleted and false
    // returned, though the es_ES locale stays set.
    auto* traductor = new QTranslator(&app);
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    return true;
}

MyApp::MyApp(QWidget* ventana) : QWidget(ventana), navegador_(new ui::Navigator(this)), toasts_(nullptr)
{
    setObjectName(QStringLiteral("myApp"));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        ui::tema::aplicar(*app);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(navegador_);

    if (ventana) {
        auto* lv = qobject_cast<QVBoxLayout*>(ventana->layout());
        // A layout of another kind is kept, and this root then stays out of any layout.
        if (!lv && !ventana->layout()) {
            lv = new QVBoxLayout(ventana);
            lv->setContentsMargins(0, 0, 0, 0);
        }
        if (lv)
            lv->addWidget(this);
        // The overlay belongs to the window, above this root and so above every route.
        toasts_ = ui::ToastOverlay::de(ventana);
    }

    ui::Navigator::setRaiz(navegador_);
    navegador_->pushAndRemoveAll(new SplashScreen);
}

MyApp::~MyApp()
{
    // Left alone when a later root has replaced this one.
    if (ui::Navigator::raiz() == navegador_)
        ui::Navigator::setRaiz(nullptr);
}
