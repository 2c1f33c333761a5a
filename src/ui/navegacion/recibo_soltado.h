#pragma once

#include <QString>
#include <optional>

class QMimeData;

// A receipt dragged onto the window: the one local picture or PDF a drop
// carries, if that is what it carries. Anything else (text, several files,
// a web address) is not a receipt and the drop is refused.
std::optional<QString> reciboSoltado(const QMimeData *datos);
