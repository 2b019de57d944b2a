#pragma once
// Text for links: a query value encoded the way ECMAScript's encodeURIComponent does it.
//   const QString enlace = base + QStringLiteral("?text=") + QString::fromLatin1(ui::componenteUri(mensaje));
#include <QByteArray>
#include <QString>

namespace ui {

// Letters, digits and - _ . ! ~ * ' ( ) stay; every other character becomes the percent-encoding
// of its UTF-8 bytes.
QByteArray componenteUri(const QString& texto);

} // namespace ui
