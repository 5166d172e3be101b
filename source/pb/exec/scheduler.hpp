/// What processes, domains and workers know of each other.
///
/// A scheduled process goes to its home worker, chosen when the process is made, through that worker's external queue.
/// With trail optimisation, a worker keeps what it schedules in its own domain in its local queue, which it serves
/// first.
#pragma once

#include <pb/pb_process.h>

/// What marks the domain's workers in their exec blocks.
int64_t pb___ProcessDomainToken(PbProcessDomain* domain);
/// A new process's home worker, as a hint for the call below. Successive hints spread over all the workers, in an order
/// that no pattern of creations can line up with: a connection makes several processes, one after another.
int64_t pb___ProcessDomainTakeThreadHint(PbProcessDomain* domain);
/// Hands the item to the worker whose index is the hint modulo the number of workers.
void pb___ProcessDomainScheduleProcess(PbProcessDomain* domain, int64_t threadHint, PbExecListItem* item);

/// One run of the process that is first in the calling worker's local queue. It may free the process and the domain.
void pb___ProcessExecute(PbProcess* process);
