#include "platform/data/CommandDeadline.h"

#include <sys/socket.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// One thread for every watched call of the process, started on first use and left running (it
// sleeps while nothing is watched).
class Watcher {
public:
    static Watcher& instance()
    {
        static Watcher* watcher = new Watcher; // never destroyed: the thread outlives static clean-up
        return *watcher;
    }

    long long watch(int socket, Clock::time_point deadline)
    {
        std::lock_guard lock(mutex_);
        const long long id = ++lastId_;
        calls_.emplace(id, Call{socket, deadline});
        changed_.notify_one();
        return id;
    }

    // Ends the watch; true when the deadline had passed (the socket was shut down).
    bool unwatch(long long id)
    {
        std::lock_guard lock(mutex_);
        calls_.erase(id);
        return expired_.erase(id) > 0;
    }

    bool expired(long long id)
    {
        std::lock_guard lock(mutex_);
        return expired_.count(id) > 0;
    }

private:
    struct Call {
        int socket;
        Clock::time_point deadline;
    };

    Watcher()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (calls_.empty()) {
                changed_.wait(lock);
                continue;
            }
            auto next = calls_.begin();
            for (auto it = calls_.begin(); it != calls_.end(); ++it) {
                if (it->second.deadline < next->second.deadline)
                    next = it;
            }
            if (Clock::now() < next->second.deadline) {
                changed_.wait_until(lock, next->second.deadline);
                continue;
            }
            // Under the lock: the call cannot end and its socket be closed and reused meanwhile.
            ::shutdown(next->second.socket, SHUT_RDWR);
            expired_.insert(next->first);
            calls_.erase(next);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<long long, Call> calls_;
    std::set<long long> expired_;
    long long lastId_ = 0;
};

} // namespace

CommandDeadline::CommandDeadline(int socket, std::chrono::milliseconds limit)
{
    if (socket >= 0 && limit.count() > 0)
        id_ = Watcher::instance().watch(socket, Clock::now() + limit);
}

CommandDeadline::~CommandDeadline()
{
    if (id_ != 0)
        Watcher::instance().unwatch(id_);
}

bool CommandDeadline::expired() const
{
    return id_ != 0 && Watcher::instance().expired(id_);
}

} // namespace platform
