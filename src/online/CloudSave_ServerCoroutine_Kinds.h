#pragma once
// Every kind of account request, for the code that makes them by kind.
#include "online/CloudSave_ServerCoroutine_ChangePassword.h"
#include "online/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "online/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "online/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "online/CloudSave_ServerCoroutine_SetNewsletter.h"
#include "online/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "online/CloudSave_ServerCoroutine_RedeemCode.h"
