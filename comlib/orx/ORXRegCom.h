/* Communication library of Dialmap: device search, device class query, receive and send of
 * work files, and the progress window shown during a transfer.
 *
 * Every call is made on the application's user-interface thread and returns when its work is
 * done; while it runs, the progress window stays responsive (its Cancel button ends the call
 * with result 3). Texts in the blocks are zero-terminated and zero-filled; 16-bit fields are
 * little-endian. A window argument is the caller's QWidget* (or null). */
#ifndef ORXREGCOM_H
#define ORXREGCOM_H

#include <stdint.h>

#if defined(ORXREGCOM_BUILD)
#define ORX_API __attribute__((visibility("default")))
#else
#define ORX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void* OrxWindow;

/* Connection block, 100 bytes. */
typedef struct OrxConnectionBlock {
    char deviceAddress[33]; /*  0: host name or IP address, optionally ":port" */
    char password[33];      /* 33: administrator password (at most 15 characters used) */
    char ipAddress[16];     /* 66: IP address; updated to the address reached */
    uint16_t deviceClass;   /* 82: written by the library, 0 = no class reported */
    uint8_t reserved[16];   /* 84: zero */
} OrxConnectionBlock;

#define ORX_MAX_ITEM_IDS 162

/* Request block: 64 bytes, then itemCount item ids of one byte each. */
typedef struct OrxRequestBlock {
    char ipAddress[16];                /*  0 */
    uint8_t zero;                      /* 16 */
    char password[33];                 /* 17: at most 15 characters, zero-filled */
    uint16_t deviceClass;              /* 50 */
    uint16_t itemCount;                /* 52 */
    uint8_t reserved[10];              /* 54: zero */
    uint8_t itemIds[ORX_MAX_ITEM_IDS]; /* 64 */
} OrxRequestBlock;

/* Result codes written to `result`. */
enum {
    ORX_SUCCESS = 1,
    ORX_NO_PROGRESS_WINDOW = 2,
    ORX_CANCELLED = 3,
    ORX_NAME_NOT_RESOLVED = 4,
    ORX_NO_CONNECTION = 5,
    ORX_PASSWORD_REFUSED = 6,
    ORX_WRONG_MODEL = 7,
    ORX_TIMEOUT = 8,
    ORX_BUSY = 9,
    ORX_CONNECTION_BROKEN = 10,
    ORX_DATA_REFUSED = 11,
    ORX_WORK_FILE_ERROR = 12,
    ORX_CANCELLED_BEFORE_SEND = 14,
    ORX_PROTOCOL_ERROR = 16
};

/* Searches the network (the "Search" setting) and writes one "host name,IP address" line per
 * device into resultFile. Answers 1 on success (also when nothing was found). */
ORX_API int32_t orxComDlgSearch(OrxWindow owner, int32_t language, int32_t reserved,
                                const char* resultFile, int32_t* result);
/* Called on the caller's thread for each device the moment its answer arrives, with its
 * "host name,IP address" line (UTF-8, no line end). Answering nonzero ends the search at once
 * (every device looked for has answered). */
typedef int32_t (*OrxSearchAnswer)(void* context, const char* line);
/* The search of orxComDlgSearch without its progress window: ONANSWER hears each device as it
 * answers while the call listens for the rest of the search window (the caller shows that it is
 * searching); resultFile gets every line at the end. Answers 1 on success, also when stopped. */
ORX_API int32_t orxComSearchAnswers(OrxWindow owner, OrxSearchAnswer onAnswer, void* context,
                                    const char* resultFile, int32_t* result);
/* Ends a running orxComSearchAnswers early, with the devices found so far. */
ORX_API void orxComStopSearch(void);
/* Makes the progress window, shown once the exchange has lasted 300 ms (at once when it is
 * already shown); answers 0 when it cannot be created. */
ORX_API int32_t orxCreateStateDlg(OrxWindow mainWindow, int32_t language);
/* Asks the device for its class; fills deviceClass and ipAddress of the block. */
ORX_API int32_t orxComDlgGetVersion(OrxWindow mainWindow, OrxConnectionBlock* block,
                                    int32_t* result);
/* Names the work file of the next transfer (a path in the local 8-bit encoding). */
ORX_API int32_t orxComSetWorkFileName(OrxWindow mainWindow, const char* path, int32_t* result);
/* Receives the requested items into the work file. */
ORX_API int32_t orxComDlgGet(OrxWindow mainWindow, OrxRequestBlock* block, int32_t* result);
/* Sends the image in the work file. */
ORX_API int32_t orxComDlgRegist(OrxWindow mainWindow, OrxRequestBlock* block, int32_t* result);
/* Closes the progress window; answers 1 when it was open and closed normally. */
ORX_API int32_t orxCloseStateDlg(void);

#ifdef __cplusplus
}
#endif

#endif
