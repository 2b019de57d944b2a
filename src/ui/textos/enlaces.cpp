/*
 * Adds ! ~ * ' ( ) to what QUrl::toPercentEncoding leaves unescaped.
 */
#include "ui/textos/enlaces.h"

#include <QUrl>

namespace ui {

QByteArray componenteUri(const QString& texto) { return QUrl::toPercentEncoding(texto, "!~*'()"); }

} // namespace ui
