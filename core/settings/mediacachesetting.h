#pragma once

#include "media/mediainfocache.h"

class MediaInfoService;
class SettingsStore;

// "[Cache] MediaCache": "0" switches the media-information cache off; anything else, or no
// key, leaves it on.
bool MediaCacheEnabled(const SettingsStore& store);

// Opens the user's cache in mode and hands it to media when the setting allows and the cache
// can be used; otherwise media reads every file. cache must outlive media's use of it.
void UseMediaCache(const SettingsStore& store, MediaInfoCache::Mode mode, MediaInfoCache& cache,
                   MediaInfoService& media);
