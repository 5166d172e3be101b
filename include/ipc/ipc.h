/// The whole IPC library.
#pragma once

#include <ipc/ipc_access.h>
#include <ipc/ipc_access_probe.h>
#include <ipc/ipc_access_probe_result.h>
#include <ipc/ipc_client.h>
#include <ipc/ipc_client_notify_receiver.h>
#include <ipc/ipc_client_options.h>
#include <ipc/ipc_client_request.h>
#include <ipc/ipc_client_session.h>
#include <ipc/ipc_control_notify_flags.h>
#include <ipc/ipc_control_server_session.h>
#include <ipc/ipc_controllable.h>
#include <ipc/ipc_controllable_features.h>
#include <ipc/ipc_controllable_request.h>
#include <ipc/ipc_controllable_session.h>
#include <ipc/ipc_execute.h>
#include <ipc/ipc_function.h>
#include <ipc/ipc_module.h>
#include <ipc/ipc_server.h>
#include <ipc/ipc_server_options.h>
#include <ipc/ipc_server_request.h>
#include <ipc/ipc_server_session.h>
#include <ipc/ipc_transport.h>
#include <ipc/ipc_transport_channel.h>
