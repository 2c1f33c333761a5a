#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// Exports leave the application through here: the file is written on a
// worker (PDF layout can take a while), then handed to the share facility
// on the interface thread.
namespace exportacion {

// The share origin of a control: its area on screen, or a 1 x 1 rectangle at
// the screen's centre while it is not laid out.
QRect origenCompartir(const QWidget *control);

// `escribir` runs on a worker and returns the written file's path. Then, if
// `dueno` still exists, the file is shared with its name as subject:
// `alTerminar(true)` when handed over, `alTerminar(false)` when the user
// cancelled, `alFallar(error)` when writing or sharing failed.
void escribirYCompartir(QWidget *dueno, std::function<QString()> escribir, const QString &tipoMime, const QRect &origen,
                        std::function<void(bool)> alTerminar, std::function<void(QString)> alFallar);

// A screen's whole export: asks CSV or PDF, writes the chosen one on a
// worker (each writer takes only copies of what it needs), shares it, and
// says "File ready" or "Export error: …" in the window. `ocupado` brackets
// the work, so the screen can disable its button meanwhile.
void exportarCsvOPdf(QWidget *dueno, const QRect &origen, std::function<QString()> escribirCsv,
                     std::function<QString()> escribirPdf, std::function<void(bool)> ocupado);

} // namespace exportacion
