#pragma once

#include <QString>
#include <memory>

class Aviso;
class CambioDeshacible;
class QWidget;

// The message after a delete or an edit, offering "Undo" (and Ctrl+Z) for a
// few seconds. When the offer ends unused (expired, replaced, the window
// gone, the program quitting) the change is finished: a deleted
// transaction's receipt files go only then.
namespace aviso_deshacer {

constexpr int kDuracionMs = 6000;

Aviso *mostrar(QWidget *cualquiera, const QString &texto, std::shared_ptr<CambioDeshacible> cambio);

} // namespace aviso_deshacer
