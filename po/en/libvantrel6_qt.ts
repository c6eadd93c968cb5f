<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>JobT</name>
    <message>
        <source>A drive to send is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A drive to delete is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search query is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a drive list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::AccountInfoFetchJob</name>
    <message>
        <source>The account information could not be read from the reply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::AccountManager</name>
    <message>
        <source>Failed to open account store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to authenticate additional scopes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to store account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::AuthJob</name>
    <message>
        <source>Invalid account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account name is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Blogger::BlogFetchJob</name>
    <message>
        <source>Unknown kind of blog identifier.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Blogger::PostPublishJob</name>
    <message>
        <source>The reply is not of the expected kind.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::CalendarCreateJob</name>
    <message>
        <source>No calendar to create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::AboutFetchJob</name>
    <message>
        <source>The reply is not an about resource</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::AppFetchJob</name>
    <message>
        <source>The reply is not an app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not an app list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::ChangeFetchJob</name>
    <message>
        <source>The reply is not a change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a change list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::ChildReferenceCreateJob</name>
    <message>
        <source>A reference to create is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a child reference</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::ChildReferenceFetchJob</name>
    <message>
        <source>The reply is not a child reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a child list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileAbstractModifyJob</name>
    <message>
        <source>The reply is not a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileAbstractResumableJob</name>
    <message>
        <source>The device to upload from went away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed reading from device: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more content was written to upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service gave an upload session address off its own host: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed opening upload session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed uploading chunk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed completing upload session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service lost part of the upload that cannot be sent again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service&apos;s answer names a range of the upload that cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service confirms %1 bytes of the upload, more than the %2 sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service keeps no more of the upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service completed the upload before it had all of the content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The process giving the content did not start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The process giving the content crashed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The process giving the content ended with exit code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is larger than its declared size of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content ended after %1 of its declared size of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content was written after the end of the upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service keeps losing what it had kept of the upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileAbstractResumableJobPrivate</name>
    <message>
        <source>Failed completing upload session</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileAbstractUploadJob</name>
    <message>
        <source>No file metadata to send for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MIME type of %1 is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileCopyJob</name>
    <message>
        <source>No source file given to copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No metadata given for the copy of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileDeleteJob</name>
    <message>
        <source>No file given to delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileFetchContentJob</name>
    <message>
        <source>No file given to download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no content to download: a Google document is downloaded through one of its export links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no address to download from.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileFetchJob</name>
    <message>
        <source>The search query is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a file list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileModifyJob</name>
    <message>
        <source>No file metadata given for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::FileResumableModifyJob</name>
    <message>
        <source>No file metadata given to upload to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::ParentReferenceCreateJob</name>
    <message>
        <source>A reference to create is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a parent reference</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::ParentReferenceFetchJob</name>
    <message>
        <source>The reply is not a parent reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a parent list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::PermissionCreateJob</name>
    <message>
        <source>A permission to create is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a permission</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::PermissionFetchJob</name>
    <message>
        <source>The reply is not a permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a permission list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::PermissionModifyJob</name>
    <message>
        <source>A permission to modify is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a permission</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::RevisionFetchJob</name>
    <message>
        <source>The reply is not a revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a revision list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Drive::RevisionModifyJob</name>
    <message>
        <source>A revision to modify is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a revision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::EventFetchJob</name>
    <message>
        <source>Invalid response</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::FreeBusyQueryJob</name>
    <message>
        <source>FreeBusy information is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::FullAuthenticationJob</name>
    <message>
        <source>Authentication successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can close this tab and return to the application now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application could not be signed in. You can close this tab and try again from the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Token response invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error receiving response: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in answer does not belong to this sign-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not extract token from HTTP answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read the account&apos;s e-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scopes to authenticate for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start OAuth HTTP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the browser with the sign-in page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::Job</name>
    <message>
        <source>Bad request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requested resource is forbidden.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requested resource does not exist.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict. Remote resource is newer than local.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requested resource does not exist anymore.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal server error. Try again later.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid response content type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not of the expected kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is larger than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is too large to be held in memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service redirected the request without naming a location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to follow a redirect to the insecure location %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to send credentials to %1 after a redirect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum quota exceeded. Try again later.

Google replied &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An identifier of the request cannot be written into its address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is longer than the %1 bytes the service declared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is shorter than the %1 bytes the service declared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing is incomplete: the service named its next page on another host.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing is incomplete: the service named a page it had sent already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is longer than %1 bytes, too far beyond the %2 bytes declared for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content came in the coding &quot;%1&quot;, though it was asked for as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::LatitudeJobs</name>
    <message>
        <source>The location could not be read from the reply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::LocationCreateJob</name>
    <message>
        <source>No location was given.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::LocationDeleteJob</name>
    <message>
        <source>No location was given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location has no timestamp, so it names no stored location.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::LocationFetchHistoryJob</name>
    <message>
        <source>The location history could not be read from the reply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::NewTokensFetchJob</name>
    <message>
        <source>Failed to parse server response.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::People::ContactGroupCreateJob</name>
    <message>
        <source>No contact group to create.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::People::ContactGroupFetchJob</name>
    <message>
        <source>Invalid response content type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid response: the reply is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::People::PeopleJobs</name>
    <message>
        <source>Invalid response: the reply is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::People::PersonCreateJob</name>
    <message>
        <source>No person to create.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::People::PersonFetchJob</name>
    <message>
        <source>Invalid response content type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid response: the reply is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::RefreshTokensJob</name>
    <message>
        <source>Invalid account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse newly fetched tokens</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskCreateJob</name>
    <message>
        <source>The reply is not a task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskFetchJob</name>
    <message>
        <source>The reply is not a task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is not a page of tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskListCreateJob</name>
    <message>
        <source>The reply is not a task list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskListFetchJob</name>
    <message>
        <source>The reply is not a page of task lists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskListModifyJob</name>
    <message>
        <source>The reply is not a task list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vantrel2::TaskModifyJob</name>
    <message>
        <source>The reply is not a task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
