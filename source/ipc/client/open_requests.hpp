#pragma once

#include <ipc/ipc_client_request.h>

#include <vector>

namespace ipc {

/// The requests that wait for an answer, by number. The number freed last is given out first, which keeps numbers
/// short on the wire and lets them index a vector.
class OpenRequests {
public:
    int64_t add(IpcClientRequest* request) {
        if (freeNumbers_.empty()) {
            byNumber_.emplace_back(request);
            return std::ssize(byNumber_) - 1;
        }
        const int64_t number = freeNumbers_.back();
        freeNumbers_.pop_back();
        byNumber_[number] = request;
        return number;
    }

    /// Null when no open request has the number, which may be any that a peer sent.
    Ref<IpcClientRequest> take(int64_t number) {
        if (number < 0 || number >= std::ssize(byNumber_) || !byNumber_[number]) {
            return nullptr;
        }
        freeNumbers_.push_back(number);
        return std::move(byNumber_[number]);
    }

    std::vector<Ref<IpcClientRequest>> takeAll() {
        std::erase(byNumber_, nullptr);
        freeNumbers_.clear();
        return std::exchange(byNumber_, {});
    }

    bool empty() const { return freeNumbers_.size() == byNumber_.size(); }

private:
    std::vector<Ref<IpcClientRequest>> byNumber_;
    std::vector<int64_t> freeNumbers_;
};

}  // namespace ipc
