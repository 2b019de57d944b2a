#include "screens/splash_screen.h"

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {}
