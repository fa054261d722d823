; The Windows setup: installs the program for every user of the PC into Program Files, with a
; Start-menu entry under its name and an uninstaller in the system's list of programs. It speaks
; the system's language: Chinese on a Chinese Windows, English elsewhere, the program's name
; included (the window's title in that language).
; An installed copy keeps its data in the user's own folder (%APPDATA%\DADE_System\px-system);
; uninstalling removes the programs only, never that data.
;
; packaging/windows/make-setup.sh runs it with the defines below and the two lists of files it
; makes from the zip's folder (without the zip's portable marker).
;   VERSION     the program's version (1.2.3)
;   ICON        the program's icon (.ico)
;   INSTALL     the list of File commands (install-files.nsh)
;   REMOVE      the list of Delete and RMDir commands (remove-files.nsh)
;   OUTFILE     the setup program to write
; Started with /S it installs (or, as uninstall.exe, removes) without asking anything.

; A 64-bit setup for a 64-bit program (and one that 64-bit Wine runs).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "ZR4870PX设置系统"
!define PRODUCT_EN "ZR4870PX Setup"
!define PUBLISHER "DADE_System"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\PX-System"

OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\DADE_System\px-system"
RequestExecutionLevel admin

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\px-system.exe"
; The program's English name ends in "Setup" already: the pages name it without adding another.
!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The setup speaks the system's language: Chinese on a Chinese Windows, English elsewhere (the
; first language is the one taken when none matches).
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString ProductName ${LANG_ENGLISH} "${PRODUCT_EN}"
LangString ProductName ${LANG_SIMPCHINESE} "${PRODUCT}"
LangString WelcomeTitle ${LANG_ENGLISH} "Welcome to the installation of ${PRODUCT_EN} ${VERSION}"
LangString WelcomeTitle ${LANG_SIMPCHINESE} "欢迎使用 ${PRODUCT} ${VERSION} 安装向导"
LangString FinishTitle ${LANG_ENGLISH} "${PRODUCT_EN} is installed"
LangString FinishTitle ${LANG_SIMPCHINESE} "${PRODUCT} 安装完成"
Name "$(ProductName)"
Caption "$(ProductName) ${VERSION}"
BrandingText "$(ProductName) ${VERSION}"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Install"
    !include "${INSTALL}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The entry is named in the setup's language; the uninstaller removes it by either name.
    CreateShortCut "$SMPROGRAMS\$(ProductName).lnk" "$INSTDIR\px-system.exe" "" "$INSTDIR\px-system.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(ProductName)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\px-system.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT_EN}.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$INSTDIR\.."
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
