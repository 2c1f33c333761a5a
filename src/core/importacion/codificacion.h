#pragma once

#include <QByteArray>
#include <QString>

// Bank statements come in whatever encoding the bank's software wrote: UTF-8
// today, UTF-16 from some Windows exports, Windows-1252 from older ones.
namespace importacion {

// The text of a statement file. A byte order mark decides; otherwise valid
// UTF-8 is UTF-8 and anything else Windows-1252. Throws ErrorImportacion
// (codificacion) for bytes no text of those encodings holds: NUL without a
// UTF-16 mark, a byte Windows-1252 leaves undefined, broken UTF-16.
QString decodificar(const QByteArray &bytes);

// True for a file that is plainly not text (a picture, a PDF picked by
// mistake), so a reader can say "not a statement" rather than "bad encoding".
bool pareceBinario(const QByteArray &bytes);

} // namespace importacion
