/*
 * Reads the "[Cache] MediaCache" switch and, when it is on, attaches the user's media-information
 * cache to the media service.
 */
#include "core/settings/mediacachesetting.h"

#include "core/settings/applicationname.h"
#include "media/mediainfoservice.h"
#include "platform/settingsstore.h"

bool MediaCacheEnabled(const SettingsStore& store) {
    // The value is trimmed, so "0" with surrounding spaces also switches the cache off.
    return store.read(KrvpleApplicationName(), QStringLiteral("Cache"), QStringLiteral("MediaCache")).trimmed() !=
           QStringLiteral("0");
}

void UseMediaCache(const SettingsStore& store, MediaInfoCache::Mode mode, MediaInfoCache& cache,
                   MediaInfoService& media) {
    // If open fails, setCache is not called and media keeps whatever cache it had.
    if (MediaCacheEnabled(store) && cache.open(MediaInfoCache::DefaultLocation(), mode)) media.setCache(&cache);
}
