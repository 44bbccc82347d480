/*
 * Adapts the media-information service to a tag reader that does nothing when the service is null.
 */
#include "tools/rename/renametagreader.h"

#include "media/mediainfoservice.h"

RenameTagReader MediaInfoTagReader(MediaInfoService* service) {
    return [service](const QString& path, MediaInfo& info) {
        if (service) service->GetMediaInfo(path, info);
    };
}
