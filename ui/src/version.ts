// The program's version as the interface shows it (the same as the desktop program's).
export const APP_VERSION = '0.6.2';
export const PRODUCT_NAME = 'ZEV Clarova';
