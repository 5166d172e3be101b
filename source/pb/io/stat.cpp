/*
 * Holds an optional size and an optional modification time; each size change goes through
 * pb::unshare on the caller's pointer.
 */
#include <pb/pb_stat.h>

#include <pb/cxx/options.hpp>

struct PbStat : pb::Object<PbStat> {
    // -1 marks an absent size. pbStatSetSize asserts size >= 0, so only pbStatDelSize can bring
    // the marker back.
    int64_t size = -1;
    Ref<PbTime> modificationTime;
};
PB_DEFINE_CLASS(PbStat, pbStat, PB_STAT);

PB_DEFINE_CREATE(PbStat, pbStatCreate, pbStatCreateFrom);

int64_t pbStatSize(PbStat* stat) {
    PB_ASSERT(stat);
    return stat->size;
}

bool pbStatHasSize(PbStat* stat) {
    return pbStatSize(stat) != -1;
}

void pbStatSetSize(PbStat** stat, int64_t size) {
    PB_ASSERT(size >= 0);
    pb::unshare(stat).size = size;
}

void pbStatDelSize(PbStat** stat) {
    pb::unshare(stat).size = -1;
}

PB_DEFINE_OPTIONAL(
    PbStat,
    pbStatModificationTime,
    pbStatSetModificationTime,
    pbStatHasModificationTime,
    pbStatDelModificationTime,
    modificationTime);
