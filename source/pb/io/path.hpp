/// The inside of a path, which path.cpp edits and path_text.cpp reads and writes as text.
#pragma once

#include <pb/pb_path.h>
#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>

struct PbPath : pb::Object<PbPath> {
    int64_t flags = 0;
    int64_t up = 0;
    Ref<PbVector> components = pbVectorCreate();
    PbChar volumeDesignator = 0;
    Ref<PbString> uncServer;

    bool hasAny(int64_t someFlags) const { return (flags & someFlags) != 0; }

    int64_t compare(const PbPath& other) const {
        return pb::compareBy(*this, other, &PbPath::uncServer, &PbPath::volumeDesignator, &PbPath::up,
                             &PbPath::components, &PbPath::flags);
    }
    PB_NEW(PbString) toString() const;
};
