/*
 * Keeps a table of update steps, each entered under a text key when its backend object is created
 * and withdrawn when that object is destroyed. An update walks a snapshot of the table and hands
 * each step the same pointer to the caller's update, so a step can replace what later ones
 * receive.
 */
#include <cs/cs_update.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>

#include "components.hpp"
#include "registry.hpp"

namespace {

struct Step : pb::Object<Step> {
    static constexpr char sortName[] = "CS___UPDATE_STEP";

    CsUpdateStepFunc run;
    Ref<PbObj> closure;
};

/// By date, followed by the step's unique id, as several modules may migrate on one day.
constinit pb::State<cs::Registry<Step>> steps;

}  // namespace

PB_DEFINE_COMPONENT(cs___UpdateTable, steps);

struct CsUpdateBackend : pb::Object<CsUpdateBackend> {
    std::string key;

    ~CsUpdateBackend() { steps->exchange(key, nullptr); }
};
PB_DEFINE_CLASS(CsUpdateBackend, csUpdateBackend, CS_UPDATE_BACKEND);

PB_NEW(CsUpdateBackend)
csUpdateBackendCreateCstr(const char* date, int64_t dateLength, CsUpdateStepFunc step, PbObj* closure) {
    PB_ASSERT(step);
    // The entry is made first because its own unique id goes into the key.
    const Ref entry = pb::make<Step>(step, closure);
    const std::string key =
        pb::utf8(pb::format("%~s %i", pbStringCreateFromCstr(date, dateLength), pb___ObjUnique(entry.obj())));
    steps->exchange(key, entry);
    return pb::make<CsUpdateBackend>(key);
}

void csUpdateTableUpdate(CsUpdate** update) {
    PB_ASSERT(update && *update);
    for (const auto& [key, step] : steps->snapshot()) {
        step->run(step->closure, update);
    }
}
