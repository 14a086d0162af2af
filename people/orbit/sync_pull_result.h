// The record the phone-side session returns after one pull; it lives with the sessions.
#pragma once

#include "people/sessions/sync_pull_result.h"
