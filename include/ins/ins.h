/// The whole TLS library.
#pragma once

#include <ins/ins_certificate_flags.h>
#include <ins/ins_module.h>
#include <ins/ins_policy.h>
#include <ins/ins_stack.h>
#include <ins/ins_stack_options.h>
#include <ins/ins_tls_channel.h>
#include <ins/ins_tls_channel_listener.h>
#include <ins/ins_tls_channel_proposal.h>
