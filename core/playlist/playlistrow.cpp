#include "core/playlist/playlistrow.h"

#include <cmath>

std::int64_t WholeNumberFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok) return whole;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18) return 0;
    return std::int64_t(std::trunc(value));
}
