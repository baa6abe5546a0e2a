#pragma once
// Everything a binding source file needs: the member table builder, the conversions, the
// registrar. No engine headers come with it.
#include "engine/js/BindingRegistry.h"
#include "engine/js/CallContext.h"
#include "engine/js/Callback.h"
#include "engine/js/ClassBuilder.h"
#include "engine/js/Convert.h"
#include "engine/js/HostHandle.h"
#include "engine/js/HostTask.h"
#include "engine/js/MemberTable.h"
#include "engine/js/ScriptException.h"
#include "engine/js/TypeInfo.h"
#include "engine/js/Value.h"
