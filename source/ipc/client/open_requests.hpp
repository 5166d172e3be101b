#pragma once

#include <ipc/ipc_client_request.h>

#include <limits>
#include <vector>

namespace ipc {

/// The requests that wait for an answer, by number. The number freed last is given out first, which keeps numbers
/// short on the wire and lets them index a vector.
///
/// A request can be answered only once the connection has taken all of it: before that, the peer cannot know it.
class OpenRequests {
public:
    /// The request counts as unwritten until `queue` says where it ends.
    int64_t add(IpcClientRequest* request) {
        if (freeNumbers_.empty()) {
            byNumber_.push_back({request});
            return std::ssize(byNumber_) - 1;
        }
        const int64_t number = freeNumbers_.back();
        freeNumbers_.pop_back();
        byNumber_[number] = {request};
        return number;
    }

    /// The request ends at this place in the bytes that are sent on the transport.
    void queue(int64_t number, int64_t end) { byNumber_[number].end = end; }

    /// Null when no open request has the number, which may be any that a peer sent, or when the request does not
    /// lie within the bytes that were sent.
    Ref<IpcClientRequest> take(int64_t number, int64_t sentBytes) {
        if (number < 0 || number >= std::ssize(byNumber_) || !byNumber_[number].request ||
            byNumber_[number].end > sentBytes) {
            return nullptr;
        }
        freeNumbers_.push_back(number);
        return std::move(byNumber_[number].request);
    }

    std::vector<Ref<IpcClientRequest>> takeAll() {
        std::vector<Ref<IpcClientRequest>> requests;
        for (Open& open : std::exchange(byNumber_, {})) {
            if (open.request) {
                requests.push_back(std::move(open.request));
            }
        }
        freeNumbers_.clear();
        return requests;
    }

    bool empty() const { return freeNumbers_.size() == byNumber_.size(); }

private:
    struct Open {
        Ref<IpcClientRequest> request;
        int64_t end = std::numeric_limits<int64_t>::max();
    };

    std::vector<Open> byNumber_;
    std::vector<int64_t> freeNumbers_;
};

}  // namespace ipc
