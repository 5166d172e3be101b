/// The whole administration module.
#pragma once

#include <vxa_admin/vxa_admin_ar.h>
#include <vxa_admin/vxa_admin_ar_file.h>
#include <vxa_admin/vxa_admin_capabilities.h>
#include <vxa_admin/vxa_admin_carp.h>
#include <vxa_admin/vxa_admin_certificate_store.h>
#include <vxa_admin/vxa_admin_execute.h>
#include <vxa_admin/vxa_admin_execute_options.h>
#include <vxa_admin/vxa_admin_function_package_install.h>
#include <vxa_admin/vxa_admin_function_system_update.h>
#include <vxa_admin/vxa_admin_hostname.h>
#include <vxa_admin/vxa_admin_interfaces.h>
#include <vxa_admin/vxa_admin_job_result.h>
#include <vxa_admin/vxa_admin_module.h>
#include <vxa_admin/vxa_admin_network_device_state.h>
#include <vxa_admin/vxa_admin_proxy_data.h>
#include <vxa_admin/vxa_admin_repository_proxy_data.h>
#include <vxa_admin/vxa_admin_service.h>
#include <vxa_admin/vxa_admin_shutdown.h>
#include <vxa_admin/vxa_admin_ssh_address.h>
#include <vxa_admin/vxa_admin_ssh_config.h>
#include <vxa_admin/vxa_admin_temporary_in_address.h>
#include <vxa_admin/vxa_admin_temporary_in_address_options.h>
#include <vxa_admin/vxa_admin_timezone.h>
#include <vxa_admin/vxa_admin_user.h>
